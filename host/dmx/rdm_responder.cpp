#include "host/dmx/rdm_responder.h"

#include <algorithm>
#include <map>

#include "host/state/channel_output.h"

namespace kelvo::host {

namespace {

constexpr std::uint8_t primarySlot = 0x00;
constexpr std::uint8_t fineSlot = 0x01;
const std::map<std::uint16_t, std::string> primaryActions = {
    {0x0001, "Dimmer"}, {0x0101, "Pan"}, {0x0102, "Tilt"}};

std::string deviceName(const RdmResponder& r) {
  if (!r.label.empty()) return r.label;
  std::string made = r.manufacturer;
  if (!r.model.empty()) made += (made.empty() ? "" : " ") + r.model;
  return made.empty() ? r.uid : made;
}

// The personality, and the sub-devices of a rack.
std::string commentText(const RdmResponder& r) {
  std::string text;
  if (r.info.personality > 0) {
    text = "personality " + std::to_string(r.info.personality) + " of " +
           std::to_string(r.info.personalityCount);
    if (r.personality && !r.personality->description.empty()) {
      text += " (" + r.personality->description + ")";
    }
  }
  if (r.info.subDeviceCount > 0) {
    text += (text.empty() ? "" : ", ") + std::to_string(r.info.subDeviceCount) + " sub-device" +
            (r.info.subDeviceCount == 1 ? "" : "s");
  }
  return text;
}

// The action of each slot from the slot information: primary intensity, pan
// and tilt, and the fine slot of pan and tilt. A special action goes to its
// first slot only, as a device has each at most once.
std::vector<std::string> actionsOfSlots(const RdmResponder& r, int count) {
  std::vector<std::string> out(static_cast<std::size_t>(count));
  std::map<std::uint16_t, std::string> primaries;
  for (const RdmSlot& slot : r.slotInfo) {
    const auto action = primaryActions.find(slot.label);
    if (slot.type == primarySlot && action != primaryActions.end()) {
      primaries[slot.offset] = action->second;
    }
  }
  std::vector<std::string> given;
  auto assign = [&](std::uint16_t offset, const std::string& action) {
    if (offset >= count || std::find(given.begin(), given.end(), action) != given.end()) return;
    if (action != "Dimmer") given.push_back(action);
    out[offset] = action;
  };
  for (const RdmSlot& slot : r.slotInfo) {
    if (slot.type == primarySlot && primaries.contains(slot.offset)) {
      assign(slot.offset, primaries[slot.offset]);
    } else if (slot.type == fineSlot && primaries.contains(slot.label) &&
               primaries[slot.label] != "Dimmer") {
      assign(slot.offset, primaries[slot.label] + "Fine");
    }
  }
  return out;
}

}  // namespace

RigDevice rigDevice(const RdmResponder& r) {
  RigDevice d;
  d.name = deviceName(r);
  d.id = r.uid;
  d.type = r.model;
  d.comment = commentText(r);
  if (!r.hasStartAddress()) {
    d.start = 0;
    return d;
  }
  const int start = r.info.startAddress;
  const int count = r.info.footprint;
  if (start < 1 || start + count - 1 > ChannelOutput::universeSize) {
    throw RdmBadReply("responder " + r.uid + " has " + std::to_string(count) +
                      " channels from start address " + std::to_string(start) +
                      ", which do not fit channels 1..512");
  }
  d.start = start;
  const std::vector<std::string> slotActions = actionsOfSlots(r, count);
  for (int i = 0; i < count; ++i) {
    const auto& given =
        static_cast<std::size_t>(i) < r.slotNames.size() ? r.slotNames[i] : std::nullopt;
    d.channels.push_back(
        {.name = given && !given->empty() ? *given : "Slot " + std::to_string(i + 1),
         .action = slotActions[static_cast<std::size_t>(i)]});
  }
  return d;
}

}  // namespace kelvo::host
