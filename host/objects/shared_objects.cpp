/*
 * Makes the shared device objects and the command manager on first request and caches them in the
 * host state, rebuilding the devices when the rig's generation has moved on.
 */
#include "host/objects/shared_objects.h"

#include <memory>

namespace kelvo::host {

namespace {

SharedObjects& sharedOf(HostState& state) {
  if (!state.sharedObjects) state.sharedObjects = std::make_shared<SharedObjects>();
  return *state.sharedObjects;
}

}  // namespace

const std::vector<com::Ptr<DeviceObject>>& deviceObjects(HostState& state) {
  SharedObjects& shared = sharedOf(state);
  // Clearing empties the list, which is what triggers the rebuild below; a rig without devices
  // therefore runs an empty loop on each call.
  if (shared.devicesGeneration != state.rigGeneration()) {
    shared.devices.clear();
    shared.devicesGeneration = state.rigGeneration();
  }
  if (shared.devices.empty()) {
    int number = 0;
    for (const RigDevice& d : state.rig().devices) {
      // The pre-increment numbers devices from 1: the first of three gets 1, the last 3.
      shared.devices.push_back(com::make<DeviceObject>(state.shared_from_this(), d, ++number));
    }
  }
  return shared.devices;
}

com::Ptr<CommandManagerObject> commandManagerObject(HostState& state) {
  SharedObjects& shared = sharedOf(state);
  if (!shared.commandManager) {
    shared.commandManager = com::make<CommandManagerObject>(state.shared_from_this());
  }
  return shared.commandManager;
}

}  // namespace kelvo::host
