#pragma once

// The shared device table `devices`: slots 0 to deviceCount, the device at
// list position i of the browser in slot i, and one slot more than the count.

#include <cstddef>
#include <cstdint>

#include "core/host_api/devices.h"
#include "core/kelvo_test_code.h"

namespace kelvo {

// Replaces the table with deviceCount + 1 empty slots, releasing the devices
// it held. A negative count fails with subscript out of range and keeps the
// table as it was.
void resetDeviceTable(KelvoTestCode& c);

// Stores `device` in `slot`. The host's enumeration may yield more devices
// than its count said: a slot at or past deviceCount makes the table follow
// (deviceCount becomes slot + 1, with its one slot more), up to the 16-bit
// limit of the count, beyond which it fails with the overflow error.
void keepDevice(KelvoTestCode& c, std::size_t slot, com::Ptr<HostDevice> device);

// The device in `slot`. A slot outside the table, or one that holds no
// device (the browser was rebuilt with fewer devices than an earlier pick
// saw), fails with an error that says so.
com::Ptr<HostDevice> deviceInSlot(const KelvoTestCode& c, std::int32_t slot);

}  // namespace kelvo
