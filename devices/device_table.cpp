/*
 * Maps list positions to the host's devices. resetDeviceTable must run once deviceCount is set and
 * before keepDevice, which relies on the slots below the count being there.
 */
#include "devices/device_table.h"

#include <limits>
#include <string>
#include <utility>

#include "platform/com/error.h"

namespace kelvo {

void resetDeviceTable(KelvoTestCode& c) {
  // Tested before the cast, which would turn a negative count into a huge size.
  if (c.deviceCount < 0) throw com::Error::subscriptOutOfRange();
  c.devices.assign(static_cast<std::size_t>(c.deviceCount) + 1, nullptr);
}

void keepDevice(KelvoTestCode& c, std::size_t slot, com::Ptr<HostDevice> device) {
  if (slot >= static_cast<std::size_t>(c.deviceCount)) {
    // Slot 32766 is the last accepted, making the count 32767.
    if (slot >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
      throw com::Error::overflow();
    }
    c.deviceCount = static_cast<std::int16_t>(slot + 1);
    c.devices.resize(slot + 2);
  }
  c.devices[slot] = std::move(device);
}

com::Ptr<HostDevice> deviceInSlot(const KelvoTestCode& c, std::int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= c.devices.size() ||
      !c.devices[static_cast<std::size_t>(slot)]) {
    throw com::Error(
        com::codes::subscriptOutOfRange,
        "No device in slot " + std::to_string(slot) + " of the device list; pick a device first.");
  }
  return c.devices[static_cast<std::size_t>(slot)];
}

}  // namespace kelvo
