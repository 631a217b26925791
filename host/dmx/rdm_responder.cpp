/*
 * Turns the answers of one responder into rig devices, and converts between device ids and their
 * text. The root device always comes first, followed by each sub-device that has a start address
 * of its own. patch checks that the channels fit the universe and then adds one per slot, naming
 * it from the slot descriptions and taking its action from actionsOfSlots. A patch that does not
 * fit throws RdmBadReply, so no devices are returned for that responder.
 */
#include "host/dmx/rdm_responder.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "host/state/channel_output.h"

namespace kelvo::host {

namespace {

constexpr std::uint8_t primarySlot = 0x00;
constexpr std::uint8_t fineSlot = 0x01;
const std::map<std::uint16_t, std::string> primaryActions = {
    {0x0001, "Dimmer"}, {0x0101, "Pan"}, {0x0102, "Tilt"}};

// The label wins, then manufacturer and model joined by a blank, then whichever of the two is
// there, and at last the UID, so the name is empty only if the UID is.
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
std::vector<std::string> actionsOfSlots(const RdmSlots& layout, int count) {
  std::vector<std::string> out(static_cast<std::size_t>(count));
  std::map<std::uint16_t, std::string> primaries;
  // The primaries are collected in a pass of their own, because a fine slot may be listed before
  // the slot it refines.
  for (const RdmSlot& slot : layout.info) {
    const auto action = primaryActions.find(slot.label);
    if (slot.type == primarySlot && action != primaryActions.end()) {
      primaries[slot.offset] = action->second;
    }
  }
  std::vector<std::string> given;
  auto assign = [&](std::uint16_t offset, const std::string& action) {
    // Offsets come from the responder and may lie beyond the footprint, so they are checked before
    // out is indexed. "Dimmer" is not recorded as given, which lets several slots carry it.
    if (offset >= count || std::find(given.begin(), given.end(), action) != given.end()) return;
    if (action != "Dimmer") given.push_back(action);
    out[offset] = action;
  };
  for (const RdmSlot& slot : layout.info) {
    if (slot.type == primarySlot && primaries.contains(slot.offset)) {
      // Slot 0 as primary 0x0101 and slot 1 as the fine part of slot 0 give "Pan" and "PanFine".
      // The fine part of a dimmer gets no action.
      assign(slot.offset, primaries[slot.offset]);
    } else if (slot.type == fineSlot && primaries.contains(slot.label) &&
               primaries[slot.label] != "Dimmer") {
      assign(slot.offset, primaries[slot.label] + "Fine");
    }
  }
  return out;
}

// The start address and one channel a slot of the footprint.
void patch(RigDevice& d, const std::string& who, const RdmDeviceInfo& info,
           const RdmSlots& layout) {
  const int start = info.startAddress;
  const int count = info.footprint;
  // Start 500 with 13 channels ends at 512 and fits; with 14 it would end at 513 and fails. The
  // sum is done in int, so large 16-bit values cannot wrap round into the range.
  if (start < 1 || start + count - 1 > ChannelOutput::universeSize) {
    throw RdmBadReply(who + " has " + std::to_string(count) + " channels from start address " +
                      std::to_string(start) + ", which do not fit channels 1..512");
  }
  d.start = start;
  const std::vector<std::string> slotActions = actionsOfSlots(layout, count);
  for (int i = 0; i < count; ++i) {
    // names may be shorter than the footprint, or empty. The const reference keeps the temporary
    // optional alive for the rest of the loop body.
    const auto& given =
        static_cast<std::size_t>(i) < layout.names.size() ? layout.names[i] : std::nullopt;
    // An empty description counts as none. The substitute name counts from 1, so index 0 becomes
    // "Slot 1".
    d.channels.push_back(
        {.name = given && !given->empty() ? *given : "Slot " + std::to_string(i + 1),
         .action = slotActions[static_cast<std::size_t>(i)]});
  }
}

}  // namespace

RigDevice rigDevice(const RdmResponder& r) {
  RigDevice d;
  d.name = deviceName(r);
  d.id = r.uid;
  d.type = r.model;
  d.comment = commentText(r);
  // Start 0 with no channels marks a device without a start address, such as a rack whose
  // sub-devices hold the channels.
  d.start = 0;
  if (r.hasStartAddress()) patch(d, "responder " + r.uid, r.info, r.layout);
  return d;
}

std::vector<RigDevice> rigDevices(const RdmResponder& r) {
  std::vector<RigDevice> out{rigDevice(r)};
  for (const RdmSubDevice& sub : r.subDevices) {
    // Skipped sub-devices leave gaps, so a device's place in the result does not tell its
    // sub-device number; the name and id do.
    if (!sub.hasStartAddress()) continue;
    RigDevice d;
    d.name = out.front().name + " #" + std::to_string(sub.number);
    d.id = rdmDeviceId({r.uid, sub.number});
    d.type = r.model;
    d.comment =
        "sub-device " + std::to_string(sub.number) + " of " + std::to_string(r.info.subDeviceCount);
    patch(d, "responder " + r.uid + " sub-device " + std::to_string(sub.number), sub.info,
          sub.layout);
    out.push_back(std::move(d));
  }
  return out;
}

// The root device is its bare UID, and sub-device 3 is "7a70:00000001/3". readRdmDeviceId must
// accept what this writes.
std::string rdmDeviceId(const RdmDeviceId& id) {
  return id.subDevice == 0 ? id.uid : id.uid + "/" + std::to_string(id.subDevice);
}

std::optional<RdmDeviceId> readRdmDeviceId(const std::string& id) {
  const auto slash = id.find('/');
  RdmDeviceId out{id.substr(0, slash), 0};
  const auto hex = [](const std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
  };
  const std::string& uid = out.uid;
  // A UID is 4 hex digits, a colon and 8 more, 13 characters in all. The size is tested first so
  // that the indexing after it stays in bounds.
  if (uid.size() != 13 || uid[4] != ':' || !hex(uid, 0, 4) || !hex(uid, 5, 13)) return std::nullopt;
  if (slash == std::string::npos) return out;
  const std::string number = id.substr(slash + 1);
  // At most three digits keeps std::stoi from overflowing. A slash with nothing after it is
  // refused, and so is "/0", as the root device is written without a slash.
  if (number.empty() || number.size() > 3 || !std::all_of(number.begin(), number.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  const int n = std::stoi(number);
  if (n < 1 || n > 512) return std::nullopt;
  out.subDevice = static_cast<std::uint16_t>(n);
  return out;
}

}  // namespace kelvo::host
