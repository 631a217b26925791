#pragma once

// One parameter of a responder (or of one of its sub-devices) set from the
// host and read back: its DMX
// start address, device label, DMX personality or identify. What the value
// may be is read from the responder just before it is set: a start address
// is 1 to 513 minus the footprint its DEVICE_INFO reports then, a
// personality 1 to the number it has, a label at most 32 characters.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/dmx/rdm_client.h"
#include "host/dmx/rdm_parameters.h"
#include "host/dmx/rdm_responder.h"

namespace kelvo::host {

// What the responder reports of the parameter once it is set.
struct RdmReadBack {
  RdmSetting setting = RdmSetting::startAddress;
  // The start address, the personality, or identify as 1 (on) or 0.
  long long number = 0;
  // In words: "100", "Spot 1", "2 of 4 (8-bit)", "on".
  std::string text;
};

// Fails with RdmRequestError for a value the responder may not take (nothing
// is sent then), RdmRefusal when it refuses the setting, else RdmError or
// RdmBadReply.
RdmReadBack setRdmParameter(RdmClient& client, const RdmDeviceId& device, RdmSetting setting,
                            std::string_view typed);

// The same on a connection of its own; every failure is a host error that
// names the universe.
RdmReadBack setRdmParameter(std::uint16_t port, std::uint32_t universe, const RdmDeviceId& device,
                            RdmSetting setting, std::string_view typed, RdmTimeouts timeouts = {});

}  // namespace kelvo::host
