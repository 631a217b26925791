/*
 * Carries out what a user does at the desk: faders, scenes, selection, view, projects, commands
 * and the rig. An action typically names itself as a line of scenario text, checks its arguments,
 * changes the shared state and then broadcasts a message, so plug-ins that look at the state in
 * response find the new values. Project steps also call straight into the plug-ins that have a
 * tool window, one after another. Changes made here to levels, scene, project name or rig raise
 * the edit count, and new, open and save set the saved count equal to it.
 */
#include "host/host.h"

#include "core/host_api/message_codes.h"
#include "host/objects/host_commands.h"
#include "host/objects/shared_objects.h"
#include "host/rig/rig_file.h"

namespace kelvo::host {

namespace {

std::string onOff(bool on) {
  return on ? "on" : "off";
}

// Joins the parts with single spaces: {"desk", "12", "255"} gives "desk 12 255". The first part
// must not be empty if the line is to start with the action's word.
std::string words(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
  return line;
}

using std::to_string;

}  // namespace

// The code and its arguments go out as given, with no range check.
void Host::send(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  const HostAct act(*state_, words({"send", to_string(code), to_string(arg1), to_string(arg2)}));
  state_->broadcast(code, arg1, arg2);
}

void Host::beat(std::int32_t source, int bpm) {
  const HostAct act(*state_,
                    words({"beat", source == msg::beatTool ? "tool" : "analyser", to_string(bpm)}));
  // Checked after the act is named, so a refused source such as 3 still stands as "analyser" in
  // the action text. Nothing is broadcast for a refused source or rate.
  if (source != msg::beatSoundAnalyser && source != msg::beatTool) {
    throw com::Error(com::codes::hostError, "beat source " + std::to_string(source) +
                                                " is neither 1 (sound analyser) nor 2 (beat tool)");
  }
  if (bpm < 1 || bpm > 999) {
    throw com::Error(com::codes::hostError,
                     "beats per minute " + std::to_string(bpm) + " is outside 1..999");
  }
  state_->broadcast(msg::beatDetected, source, bpm);
}

void Host::setMaster(int level) {
  const HostAct act(*state_, words({"master", to_string(level)}));
  // The output takes the level first; should it refuse by throwing, neither the edit count nor the
  // plug-ins hear of it. desk keeps the same order.
  state_->output.setMaster(level);
  ++state_->edits;
  state_->broadcast(msg::masterSet, msg::grandMaster, level);
}

void Host::desk(int channel, int value) {
  const HostAct act(*state_, words({"desk", to_string(channel), to_string(value)}));
  state_->output.setDesk(channel, value);
  ++state_->edits;
  state_->broadcast(msg::channelSet, channel, value);
}

void Host::setBlackout(bool on) {
  const HostAct act(*state_, words({"blackout", onOff(on)}));
  state_->setBlackout(on);
}

void Host::setFreeze(bool on) {
  const HostAct act(*state_, words({"freeze", onOff(on)}));
  state_->setFreeze(on);
}

// Differs from setSubmaster only in the message code handed to the state, which tells a moved
// fader from a typed level.
void Host::moveSubmaster(int submaster, int level) {
  const HostAct act(*state_, words({"submaster", to_string(submaster), to_string(level)}));
  state_->setSubmaster(submaster, level, msg::submasterMove);
}

void Host::flash(int submaster, bool on) {
  const HostAct act(*state_, words({"flash", to_string(submaster), onOff(on)}));
  state_->setFlash(submaster, on);
}

void Host::setSubmaster(int submaster, int level) {
  const HostAct act(*state_, words({"submaster set", to_string(submaster), to_string(level)}));
  state_->setSubmaster(submaster, level, msg::submasterSet);
}

void Host::setEffectSpeed(int speed, int effect) {
  const HostAct act(*state_, words({"speed", to_string(speed), to_string(effect)}));
  // Speed and effect are both checked before anything is sent. The speed is not stored here; the
  // broadcast is its only effect, with effect 0 meaning all of them.
  ChannelOutput::checkValue(speed);
  if (effect < 0 || effect > 99) {
    throw com::Error(com::codes::hostError,
                     "effect " + std::to_string(effect) + " is outside 0..99");
  }
  state_->broadcast(msg::effectSpeed, speed, effect);
}

void Host::setSoundToLight(bool on) {
  const HostAct act(*state_, words({"soundtolight", onOff(on)}));
  state_->broadcast(msg::soundToLight, on ? 1 : 0, 0);
}

void Host::sceneGo() {
  const HostAct act(*state_, "go");
  auto& scenes = state_->scenes;
  if (scenes.empty()) throw com::Error(com::codes::hostError, "the scene list is empty");
  // Scenes count from 1, and the remainder wraps the last to the first: with three scenes, 0 gives
  // 1, 2 gives 3 and 3 gives 1. A current number left over from a longer list still lands inside,
  // as 5 gives 3.
  const int next = state_->currentScene % static_cast<int>(scenes.size()) + 1;
  // Only the channels the scene lists are written; the others keep their desk values.
  for (const auto& [channel, value] : scenes[static_cast<std::size_t>(next - 1)].levels) {
    state_->output.setDesk(channel, value);
  }
  // One edit for the whole scene, however many channels it sets.
  ++state_->edits;
  state_->currentScene = next;
  state_->broadcast(msg::scenelistGo, msg::sceneList, next);
}

void Host::selectDevice(int number) {
  const HostAct act(*state_, words({"select", to_string(number)}));
  const auto& devices = deviceObjects(*state_);
  if (number < 1 || number > static_cast<int>(devices.size())) {
    throw com::Error(com::codes::hostError, "device " + std::to_string(number) + " is outside 1.." +
                                                std::to_string(devices.size()));
  }
  // Visits every device, so the previous selection is cleared in the same pass and exactly one
  // stays selected.
  for (std::size_t i = 0; i < devices.size(); ++i) {
    devices[i]->setSelected(static_cast<int>(i) + 1 == number);
  }
  state_->broadcast(msg::selected, msg::selectionDevice, number);
}

void Host::eachTool(const char* what, const std::function<void(PluginDriver&)>& call) {
  // A copy, so the loop stays valid if a call leads to plug-ins being loaded or dropped.
  const std::vector<std::shared_ptr<PluginDriver>> list = plugins_;
  for (const auto& plugin : list) {
    if (!plugin->hasTool()) continue;
    // An error ends only this plug-in's turn: it is reported and the next one is called. Callers
    // therefore carry on without learning of it.
    try {
      call(*plugin);
    } catch (const com::Error& e) {
      state_->report(plugin->shortName() + ": " + what + " failed: " + e.description());
    }
  }
}

void Host::setView(std::int32_t mode) {
  const HostAct act(*state_, mode == 2 ? "view edit" : "view exec");
  // Until this check, any mode but 2 is named "view exec" in the action text.
  if (mode != 1 && mode != 2) {
    throw com::Error(com::codes::hostError,
                     "view " + std::to_string(mode) + " is neither 1 (exec) nor 2 (edit)");
  }
  // Set before the tools are told, so a tool that asks for the mode during its call sees the new
  // one.
  state_->viewMode = mode;
  eachTool("ViewMode", [mode](PluginDriver& p) { p.viewMode(mode); });
  state_->broadcast(msg::viewChanged, mode, 0);
}

// Asks every tool whether it has data to save and saves those that have.
void Host::askToSave() {
  // Asking and saving share one call, so a failure while saving is also reported under
  // AskToSaveProjectData.
  eachTool("AskToSaveProjectData", [](PluginDriver& p) {
    if (p.askToSaveProjectData()) p.saveProjectData();
  });
}

void Host::newProject() {
  const HostAct act(*state_, "project new");
  // Comes first, while the tools still hold the old project's data and the state still has its
  // name.
  askToSave();
  state_->broadcast(msg::willChange, msg::subjectProject, 0);
  state_->project = Project{"Untitled", "untitled"};
  eachTool("ClearProjectData", [](PluginDriver& p) { p.clearProjectData(); });
  state_->savedEdits = state_->edits;
  state_->broadcast(msg::hasChanged, msg::subjectProject, 0);
}

void Host::openProject() {
  openProject("project open", {});
}

void Host::openProject(const std::string& action, const std::function<void(HostState&)>& load) {
  const HostAct act(*state_, action);
  askToSave();
  state_->broadcast(msg::willChange, msg::subjectProject, 0);
  eachTool("ClearProjectData", [](PluginDriver& p) { p.clearProjectData(); });
  // Without a `load`, as in the plain open, the state stays as it is and only the tools clear and
  // reload their data.
  if (load) load(*state_);
  eachTool("LoadProjectData", [](PluginDriver& p) { p.loadProjectData(); });
  // Taken after loading, so edits counted along the way, such as a rig being set, do not make the
  // project just opened look changed.
  state_->savedEdits = state_->edits;
  state_->broadcast(msg::hasChanged, msg::subjectProject, 0);
}

void Host::saveProject() {
  saveProject("project save", {});
}

void Host::saveProject(const std::string& action, const std::function<void()>& save) {
  const HostAct act(*state_, action);
  // If this throws, the tools are not asked to save and the saved count stays behind.
  if (save) save();
  eachTool("SaveProjectData", [](PluginDriver& p) { p.saveProjectData(); });
  state_->savedEdits = state_->edits;
  state_->broadcast(msg::fileSave, 0, 0);
}

void Host::setProject(std::string name, std::string baseFilename) {
  // The action text has to be built before the two strings are moved into the project below.
  const HostAct act(*state_,
                    words({"project name", actionText(name), "file", actionText(baseFilename)}));
  // Sent while the old name is still in place; hasChanged follows once the new one can be read.
  state_->broadcast(msg::willChange, msg::subjectFilename, 0);
  state_->project = Project{std::move(name), std::move(baseFilename)};
  ++state_->edits;
  state_->broadcast(msg::hasChanged, msg::subjectFilename, 0);
}

void Host::runCommand(const std::string& module, const std::string& first,
                      const std::string& second, std::int32_t value) {
  const HostAct act(*state_, words({"command", actionText(module), actionText(first),
                                    actionText(second), to_string(value)}));
  // The qualified name is needed: inside the class, a plain runCommand would find this member
  // instead of the free function.
  kelvo::host::runCommand(*state_, CommandFields{module, first, second, 0, value}, value, 0, 255,
                          nullptr);
}

// Names no act itself; loadRig does so around it.
void Host::setRig(Rig rig) {
  state_->broadcast(msg::willChange, msg::subjectDevice, 0);
  state_->setRig(std::move(rig));
  ++state_->edits;
  state_->broadcast(msg::hasChanged, msg::subjectDevice, 0);
}

void Host::loadRig(const std::string& path) {
  const HostAct act(*state_, words({"rig", actionText(path)}));
  // The file is read before setRig starts, so one that fails to read by throwing leaves the old
  // rig in place and no willChange sent.
  setRig(readRigFile(path));
}

}  // namespace kelvo::host
