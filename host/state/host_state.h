#pragma once

// What every object of the reference host works on: the call logs, the
// output, the rig and its device objects, the project, the loaded plug-ins
// and the message bus that reaches them. Each host object holds the state,
// so an object a plug-in keeps after the host has shut down still answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/rig/rig.h"
#include "host/state/channel_output.h"
#include "host/state/loaded_plugin.h"
#include "host/state/scene_list.h"
#include "platform/com/call_log.h"
#include "platform/com/dispatch_interface.h"
#include "platform/com/unknown.h"

namespace kelvo::host {

// The host objects every plug-in shares (host/objects/shared_objects.h).
class SharedObjects;

struct Project {
  std::string name = "Demo Show";
  std::string baseFilename = "demo-show";
};

// Watches the outermost acts the host starts (a session recorder): a host
// action, or a call of the host into a plug-in; what such an act does
// (an action's calls into the plug-ins) is part of it. Empty members are not
// called; `ended` is called for every act that began.
struct ActWatcher {
  // A host action, as the scenario language's `host` statement writes it
  // after its first word ("desk 5 255").
  std::function<void(const std::string& action)> action;
  // A call into the plug-in with that number.
  std::function<void(int plugin, std::string_view object, std::string_view member,
                     com::CallKind kind, std::span<const com::Variant> args)>
      call;
  std::function<void()> ended;
};

class HostState : public std::enable_shared_from_this<HostState> {
 public:
  using Reporter = std::function<void(const std::string&)>;

  explicit HostState(Rig rig);
  ~HostState();

  // Every call from a plug-in into the host, and every call of the host
  // into a plug-in.
  com::CallLog calls;
  com::CallLog outgoing;

  ChannelOutput output;
  Project project;
  std::int32_t viewMode = 0;  // 0 until a view is chosen, then 1 exec, 2 edit
  // The host's title, as Init hands it to each plug-in.
  std::string title = "Lumivar";
  // The scene list (made from the rig) and the scene Go recalled last
  // (from 1; 0 before the first Go).
  std::vector<Scene> scenes;
  int currentScene = 0;
  // The user's changes of the show (desk, submasters, master, Go, the
  // project's name, the rig) so far, and their count when the project was
  // last made, opened or saved: the window marks the project changed while
  // they differ.
  std::uint64_t edits = 0;
  std::uint64_t savedEdits = 0;
  // Loaded plug-ins in load order, as the messages and the command system
  // reach them (the host keeps the same list of its drivers).
  std::vector<std::shared_ptr<LoadedPlugin>> plugins;
  // The device objects and the command manager every plug-in is handed,
  // made by host/objects on first use; dropped with the state's objects.
  std::shared_ptr<SharedObjects> sharedObjects;

  const Rig& rig() const { return rig_; }
  // Replaces the rig: new device objects, new submaster scenes.
  void setRig(Rig rig);
  // Counts the rigs the state has had, so that objects made of an earlier
  // one are made anew.
  std::uint64_t rigGeneration() const { return rigGeneration_; }

  // Problems that are no caller's failure (a plug-in failing a message it
  // was delivered) go here; by default to standard error.
  void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
  void report(const std::string& problem) const;

  // Delivers the message to the MessageHandle of every loaded plug-in that
  // subscribed to its code, the sender included, in load order. A plug-in
  // that fails it is reported; the others still get it. A message sent
  // from within deepestBroadcast broadcasts is refused: handlers whose
  // messages reach themselves without end would else overflow the stack.
  // That refusal is no single plug-in's failure: it fails every broadcast
  // it passes through, up to the one that began it.
  void broadcast(std::int32_t code, std::int32_t arg1, std::int32_t arg2);
  static constexpr int deepestBroadcast = 32;
  // The plug-in with this short name, or none.
  std::shared_ptr<LoadedPlugin> pluginNamed(std::string_view shortName) const;

  // Changes of the host's own that its commands and actions share; each
  // raises its message.
  void setBlackout(bool on);
  void setFreeze(bool on);
  void setFlash(int submaster, bool on);
  void setSubmaster(int submaster, int level, std::int32_t code);

  // Told of the outermost acts (HostAct).
  ActWatcher actWatcher;
  int actDepth = 0;

  // Drops what refers back to the state, so that it can go.
  void releaseObjects() noexcept;

 private:
  Rig rig_;
  std::uint64_t rigGeneration_ = 0;
  Reporter reporter_;
  int broadcastDepth_ = 0;
  bool refusedTooDeep_ = false;  // until the outermost broadcast has ended
};

// A text as an action names it to the watcher: in double quotes, with \"
// and \\ as its escapes.
std::string actionText(const std::string& text);

// One act of the host for as long as it runs; the outermost tells the
// state's watcher as it begins and once it has ended.
class HostAct {
 public:
  HostAct(HostState& state, const std::string& action);
  HostAct(HostState& state, int plugin, std::string_view object, std::string_view member,
          com::CallKind kind, std::span<const com::Variant> args);
  ~HostAct();
  HostAct(const HostAct&) = delete;
  HostAct& operator=(const HostAct&) = delete;

 private:
  // Whether this act is the outermost one and the watcher was told.
  bool begin();

  HostState& state_;
  bool told_ = false;
};

}  // namespace kelvo::host
