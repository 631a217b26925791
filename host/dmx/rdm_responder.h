#pragma once

// What discovery learns of one RDM responder, and the device of the rig it
// makes: the label (else manufacturer and model) as the name, the UID as the
// id, the model as the type, the personality and a rack's number of
// sub-devices in the comment, the start address and one channel a slot of
// the footprint, named by the slot's
// description where the responder gives one. A responder without a start
// address (a rack whose sub-devices have them) makes a device without one
// and without channels. Intensity, pan and tilt slots and the fine slots of
// pan and tilt get the actions of the host's special channels.

#include <optional>
#include <string>
#include <vector>

#include "host/dmx/rdm_replies.h"
#include "host/rig/rig.h"

namespace kelvo::host {

struct RdmResponder {
  std::string uid;
  std::string label;
  std::string manufacturer;
  std::string model;
  RdmDeviceInfo info;
  std::optional<RdmPersonality> personality;  // the current one, when described
  std::vector<RdmSlot> slotInfo;              // empty when not given
  // One per slot of the footprint; none where the responder gives no description.
  std::vector<std::optional<std::string>> slotNames;

  bool hasStartAddress() const {
    return info.footprint > 0 && info.startAddress != rdmNoStartAddress;
  }
};

// Fails with RdmBadReply when the responder's footprint does not fit the
// universe at its start address.
RigDevice rigDevice(const RdmResponder& responder);

}  // namespace kelvo::host
