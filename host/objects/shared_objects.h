#pragma once

// The host objects every plug-in is handed through its helper: one device
// object per device of the rig and the command manager. They are made on
// first use and kept in the host state, so that every plug-in sees the same
// objects; a new rig makes new device objects, the command manager stays.

#include <cstdint>
#include <vector>

#include "host/objects/command_manager_object.h"
#include "host/objects/device_object.h"
#include "host/state/host_state.h"

namespace kelvo::host {

class SharedObjects {
 public:
  std::vector<com::Ptr<DeviceObject>> devices;
  // The rig the device objects were made of (HostState::rigGeneration).
  std::uint64_t devicesGeneration = 0;
  com::Ptr<CommandManagerObject> commandManager;
};

// One object per device of the state's rig, in rig order.
const std::vector<com::Ptr<DeviceObject>>& deviceObjects(HostState& state);
com::Ptr<CommandManagerObject> commandManagerObject(HostState& state);

}  // namespace kelvo::host
