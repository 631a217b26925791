#include "host/host.h"

#include "host/device_object.h"
#include "host/host_commands.h"
#include "host/message_codes.h"
#include "host/rig_file.h"

namespace kelvo::host {

void Host::send(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  state_->broadcast(code, arg1, arg2);
}

void Host::desk(int channel, int value) {
  state_->output.setDesk(channel, value);
  state_->broadcast(msg::channelSet, channel, value);
}

void Host::setBlackout(bool on) {
  state_->setBlackout(on);
}

void Host::setFreeze(bool on) {
  state_->setFreeze(on);
}

void Host::moveSubmaster(int submaster, int level) {
  state_->setSubmaster(submaster, level, msg::submasterMove);
}

void Host::flash(int submaster, bool on) {
  state_->setFlash(submaster, on);
}

void Host::selectDevice(int number) {
  const auto& devices = state_->devices();
  if (number < 1 || number > static_cast<int>(devices.size())) {
    throw com::Error(com::codes::hostError, "device " + std::to_string(number) + " is outside 1.." +
                                                std::to_string(devices.size()));
  }
  for (std::size_t i = 0; i < devices.size(); ++i) {
    devices[i]->setSelected(static_cast<int>(i) + 1 == number);
  }
  state_->broadcast(msg::selected, msg::selectionDevice, number);
}

void Host::eachTool(const char* what, const std::function<void(PluginDriver&)>& call) {
  const std::vector<std::shared_ptr<PluginDriver>> list = state_->plugins;
  for (const auto& plugin : list) {
    if (!plugin->hasTool()) continue;
    try {
      call(*plugin);
    } catch (const com::Error& e) {
      state_->report(plugin->shortName() + ": " + what + " failed: " + e.description());
    }
  }
}

void Host::setView(std::int32_t mode) {
  if (mode != 1 && mode != 2) {
    throw com::Error(com::codes::hostError,
                     "view " + std::to_string(mode) + " is neither 1 (exec) nor 2 (edit)");
  }
  state_->viewMode = mode;
  eachTool("ViewMode", [mode](PluginDriver& p) { p.viewMode(mode); });
  state_->broadcast(msg::viewChanged, mode, 0);
}

// Asks every tool whether it has data to save and saves those that have.
void Host::askToSave() {
  eachTool("AskToSaveProjectData", [](PluginDriver& p) {
    if (p.askToSaveProjectData()) p.saveProjectData();
  });
}

void Host::newProject() {
  askToSave();
  state_->broadcast(msg::willChange, msg::subjectProject, 0);
  state_->project = Project{"Untitled", "untitled"};
  eachTool("ClearProjectData", [](PluginDriver& p) { p.clearProjectData(); });
  state_->broadcast(msg::hasChanged, msg::subjectProject, 0);
}

void Host::openProject() {
  askToSave();
  state_->broadcast(msg::willChange, msg::subjectProject, 0);
  eachTool("ClearProjectData", [](PluginDriver& p) { p.clearProjectData(); });
  eachTool("LoadProjectData", [](PluginDriver& p) { p.loadProjectData(); });
  state_->broadcast(msg::hasChanged, msg::subjectProject, 0);
}

void Host::saveProject() {
  eachTool("SaveProjectData", [](PluginDriver& p) { p.saveProjectData(); });
  state_->broadcast(msg::fileSave, 0, 0);
}

void Host::setProject(std::string name, std::string baseFilename) {
  state_->broadcast(msg::willChange, msg::subjectFilename, 0);
  state_->project = Project{std::move(name), std::move(baseFilename)};
  state_->broadcast(msg::hasChanged, msg::subjectFilename, 0);
}

void Host::runCommand(const std::string& module, const std::string& first,
                      const std::string& second, std::int32_t value) {
  kelvo::host::runCommand(*state_, CommandFields{module, first, second, 0, value}, value, 0, 255,
                          nullptr);
}

void Host::setRig(Rig rig) {
  state_->broadcast(msg::willChange, msg::subjectDevice, 0);
  state_->setRig(std::move(rig));
  state_->broadcast(msg::hasChanged, msg::subjectDevice, 0);
}

void Host::loadRig(const std::string& path) {
  setRig(readRigFile(path));
}

}  // namespace kelvo::host
