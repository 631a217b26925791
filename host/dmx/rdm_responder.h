#pragma once

// What discovery learns of one RDM responder, and the device of the rig it
// makes: the label (else manufacturer and model) as the name, the UID as the
// id, the model as the type, the personality and a rack's number of
// sub-devices in the comment, the start address and one channel a slot of
// the footprint, named by the slot's
// description where the responder gives one. A responder without a start
// address (a rack whose sub-devices have them) makes a device without one
// and without channels. Each sub-device with a start address of its own
// makes a device too, after its rack's: named by the rack's name and its
// number ("Dummy Dimmer #1"), the UID and the number as its id
// ("7a70:00000001/1"). Intensity, pan and tilt slots and the fine slots of
// pan and tilt get the actions of the host's special channels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/dmx/rdm_replies.h"
#include "host/rig/rig.h"

namespace kelvo::host {

// The slots of a footprint: the slot information and one description a
// slot, none where the responder gives none.
struct RdmSlots {
  std::vector<RdmSlot> info;  // empty when not given
  std::vector<std::optional<std::string>> names;
};

struct RdmSubDevice {
  std::uint16_t number = 0;  // from 1
  RdmDeviceInfo info;
  RdmSlots layout;

  bool hasStartAddress() const {
    return info.footprint > 0 && info.startAddress != rdmNoStartAddress;
  }
};

struct RdmResponder {
  std::string uid;
  std::string label;
  std::string manufacturer;
  std::string model;
  RdmDeviceInfo info;
  std::optional<RdmPersonality> personality;  // the current one, when described
  RdmSlots layout;
  std::vector<RdmSubDevice> subDevices;  // each the rack reports, in order
  std::optional<bool> identifying;       // none when it does not tell
  std::vector<std::string> sensors;      // each sensor's value in words
  std::vector<std::string> status;       // its queued status messages in words

  bool hasStartAddress() const {
    return info.footprint > 0 && info.startAddress != rdmNoStartAddress;
  }
};

// Fails with RdmBadReply when the responder's footprint does not fit the
// universe at its start address.
RigDevice rigDevice(const RdmResponder& responder);
// The responder's device, then those of its sub-devices with a start
// address; the same failure for any of them.
std::vector<RigDevice> rigDevices(const RdmResponder& responder);

// A rig device's responder: its UID and sub-device (0 for the root).
struct RdmDeviceId {
  std::string uid;
  std::uint16_t subDevice = 0;
};
std::string rdmDeviceId(const RdmDeviceId& id);
// None for an id that names no responder ("Dimmer 1", "7a70:1/x").
std::optional<RdmDeviceId> readRdmDeviceId(const std::string& id);

}  // namespace kelvo::host
