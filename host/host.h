#pragma once

// The reference host as a C++ object: what kelvo-host, its tests and the
// scenario runner drive. A Host starts with the embedded rig (or the rig
// given), registers its module-information and option-list classes in the
// process's class table, and then loads plug-ins, drives their life and
// offers the host actions a user in front of a lighting host has.
//
// One Host lives in a process at a time (its classes are the process's).
// Plug-in calls into the host are entered in calls(), host calls into a
// plug-in in outgoing(); calls().failMember() makes chosen host members fail.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/plugin/plugin_driver.h"
#include "host/rig/rig.h"
#include "host/state/host_state.h"

namespace kelvo::host {

class Host {
 public:
  // How a module's classes are found: Private registers the module into the
  // process's registry first (through its DllRegisterServer); Registered
  // expects the registry to list them already.
  enum class Registration { Private, Registered };

  Host();
  explicit Host(Rig rig);
  // Shuts every plug-in down and takes the host's classes out of the table.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  HostState& state() { return *state_; }
  com::CallLog& calls() { return state_->calls; }
  com::CallLog& outgoing() { return state_->outgoing; }
  const ChannelOutput& output() const { return state_->output; }
  const Rig& rig() const { return state_->rig(); }

  // Every call across the plug-in boundary as one line when it has ended:
  // "-> " for the host's calls into a plug-in, "<- " for a plug-in's calls
  // into the host, then the call, its arguments and " -> result" or
  // " !! error".
  void setTrace(std::function<void(const std::string&)> sink);
  // Problems no caller sees as a failure (host_state.h).
  void setReporter(HostState::Reporter reporter) { state_->setReporter(std::move(reporter)); }

  // ---- Loading and life ----
  // Loads the module, creates every class registered for it and reads each
  // plug-in's module information; Init is not called. Fails with an error
  // that names the path; then nothing of the module is kept. A module loaded
  // already is not loaded again: the host reports it and answers its plug-ins.
  std::vector<std::shared_ptr<PluginDriver>> loadModule(const std::string& path,
                                                        Registration how = Registration::Private);
  // Every module the process's registry lists, each as loadModule with
  // Registered; a module that fails is reported and the others are loaded.
  // Answers how many failed.
  int loadRegistered();
  // A plug-in object made in this process (tests): as loadModule without a
  // module.
  std::shared_ptr<PluginDriver> adopt(com::Ptr<IKelvoPlugin> plugin, std::string file);
  const std::vector<std::shared_ptr<PluginDriver>>& plugins() const { return plugins_; }
  // Init and Enable for every plug-in not yet initialised. One that fails
  // (or answers false) is reported with its file and the error, shut down
  // as far as it got and dropped. Answers how many failed. Once `stop`
  // answers true, the rest is skipped: no further Init, and no Enable after
  // the Init in progress (shutdown() ends what was started).
  int initAll(const std::function<bool()>& stop = {});
  // Disable, Term and release every plug-in, the last loaded first; each
  // module is unloaded once its DllCanUnloadNow allows it.
  void shutdown();
  // A module loaded while the host runs: loadModule, then Init and Enable
  // (initAll), then Msg_Modules_Changed (1, number) for each plug-in it
  // brought. Fails as loadModule does.
  void addModule(const std::string& path);
  // The plug-in with this number gets Disable and Term, is released and
  // its module unloaded; then Msg_Modules_Changed (0, number) reaches the
  // others. Fails for a number no plug-in has.
  void removePlugin(int number);

  // The module's own DllRegisterServer / DllUnregisterServer, into the
  // process's registry (which the caller opens and saves). A registration
  // that leaves no class of the module in the registry fails.
  void registerModule(const std::string& path);
  void unregisterModule(const std::string& path);

  // ---- Host actions (host/README.md lists them with their messages) ----
  void send(std::int32_t code, std::int32_t arg1, std::int32_t arg2);
  // One beat of the beat generator, from the sound analyser
  // (msg::beatSoundAnalyser) or the beat tool (msg::beatTool), at this
  // rate in beats per minute (1..999).
  void beat(std::int32_t source, int bpm);
  // The grand master, 0..255: it scales the whole output.
  void setMaster(int level);
  // A touch of the desk: the channel takes the value and no plug-in is the
  // active tool any more.
  void desk(int channel, int value);
  void setBlackout(bool on);
  void setFreeze(bool on);
  // Submaster n's fader moves to the level; a flash holds it at full.
  void moveSubmaster(int submaster, int level);
  void flash(int submaster, bool on);
  // Submaster n set to a level typed in (not moved): Msg_Submaster_Set.
  void setSubmaster(int submaster, int level);
  // The effect speed, 0..255, of one effect (1..99) or of every effect (0).
  void setEffectSpeed(int speed, int effect);
  void setSoundToLight(bool on);
  // Go of the scene list: the next scene (after the last, the first) comes
  // onto the desk, which takes the active tool away.
  void sceneGo();
  // The device with this number (from 1) becomes the selected one.
  void selectDevice(int number);
  // 1 exec, 2 edit: every tool is told, then Msg_View_Changed.
  void setView(std::int32_t mode);
  void newProject();
  void openProject();
  void saveProject();
  // The same steps for a project held in a file (a show): `load` changes
  // the state once every tool has cleared its data and before each loads
  // its own; `save` writes the file before the tools save theirs, so a file
  // that cannot be written leaves the project unsaved. `action` names the
  // act as a scenario writes it ("show open \"gig.show\"").
  void openProject(const std::string& action, const std::function<void(HostState&)>& load);
  void saveProject(const std::string& action, const std::function<void()>& save);
  void setProject(std::string name, std::string baseFilename);
  // A command through the host's command system, executed with the value
  // on a full scale of 255 and no stream; fails as the command does.
  void runCommand(const std::string& module, const std::string& first, const std::string& second,
                  std::int32_t value);
  void setRig(Rig rig);
  void loadRig(const std::string& path);

  // Empties both call logs where no call is in progress, so a long run does
  // not keep every call it ever made.
  void forgetEndedCalls();

 private:
  std::shared_ptr<PluginDriver> create(std::string file, com::Ptr<IKelvoPlugin> plugin,
                                       std::shared_ptr<com::ModuleLibrary> module);
  void drop(const std::shared_ptr<PluginDriver>& plugin);
  // Disable and Term as far as the plug-in got (failures reported), then drop.
  void end(const std::shared_ptr<PluginDriver>& plugin);
  // The module's entry point `name`, traced; fails naming the module's path.
  void runEntryPoint(const std::string& path, std::string_view name,
                     void (com::ModuleLibrary::*entryPoint)() const);
  // Runs a call into each plug-in with a tool window, reporting failures.
  void eachTool(const char* what, const std::function<void(PluginDriver&)>& call);
  void askToSave();
  // The state's list of plug-ins made the same as plugins_ again.
  void publishPlugins();

  std::shared_ptr<HostState> state_;
  // Loaded plug-ins in load order; the state holds the same list as the
  // messages and the command system reach it.
  std::vector<std::shared_ptr<PluginDriver>> plugins_;
  int lastNumber_ = 0;
  // The trace's listeners on the two call logs; 0 while there is no trace.
  std::size_t traceIn_ = 0;
  std::size_t traceOut_ = 0;
};

}  // namespace kelvo::host
