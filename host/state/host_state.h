#pragma once

// What every object of the reference host works on: the call logs, the
// output, the rig and its device objects, the project, the loaded plug-ins
// and the message bus that reaches them. Each host object holds the state,
// so an object a plug-in keeps after the host has shut down still answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/rig/rig.h"
#include "host/state/channel_output.h"
#include "host/state/scene_list.h"
#include "platform/com/call_log.h"
#include "platform/com/unknown.h"

namespace kelvo::host {

class PluginDriver;
class DeviceObject;
class CommandManagerObject;

struct Project {
  std::string name = "Demo Show";
  std::string baseFilename = "demo-show";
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
  // Loaded plug-ins in load order; each one's number is its stream's.
  std::vector<std::shared_ptr<PluginDriver>> plugins;

  const Rig& rig() const { return rig_; }
  // Replaces the rig: new device objects, new submaster scenes.
  void setRig(Rig rig);
  // One object per device of the rig, in rig order.
  const std::vector<com::Ptr<DeviceObject>>& devices();
  com::Ptr<CommandManagerObject> commandManager();

  // Problems that are no caller's failure (a plug-in failing a message it
  // was delivered) go here; by default to standard error.
  void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }
  void report(const std::string& problem) const;

  // Delivers the message to the MessageHandle of every loaded plug-in that
  // subscribed to its code, the sender included, in load order. A plug-in
  // that fails it is reported; the others still get it.
  void broadcast(std::int32_t code, std::int32_t arg1, std::int32_t arg2);
  // The plug-in with this short name, or none.
  std::shared_ptr<PluginDriver> pluginNamed(std::string_view shortName) const;

  // Changes of the host's own that its commands and actions share; each
  // raises its message.
  void setBlackout(bool on);
  void setFreeze(bool on);
  void setFlash(int submaster, bool on);
  void setSubmaster(int submaster, int level, std::int32_t code);

  // Drops what refers back to the state, so that it can go.
  void releaseObjects() noexcept;

 private:
  Rig rig_;
  std::vector<com::Ptr<DeviceObject>> devices_;  // made on first use
  com::Ptr<CommandManagerObject> commandManager_;
  Reporter reporter_;
};

}  // namespace kelvo::host
