/*
 * Turns the text typed for one setting into the bytes of an RDM SET, sends them, and asks the
 * responder for the parameter again. Where the range depends on the responder, its device info is
 * fetched first, and a text that does not fit throws before the SET. What the caller gets is
 * therefore the responder's own report, not an echo of what was typed. The overload that takes a
 * port opens a client for the one call and turns each runtime error into a host error.
 */
#include "host/dmx/rdm_setting.h"

#include "host/dmx/rdm_replies.h"
#include "host/state/channel_output.h"
#include "platform/com/error.h"

namespace kelvo::host {

namespace {

// A start address leaves the footprint inside the universe.
constexpr long long rdmUniverseEnd = ChannelOutput::universeSize + 1;
// Held against the size of a string, so it counts bytes: a two-byte UTF-8 character uses up two of
// them.
constexpr std::size_t maxLabelSize = 32;

// High byte first, the order RDM gives its numbers: 300 is 0x012C and becomes 0x01, 0x2C.
std::string twoBytes(long long value) {
  return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// The parameter's data as the responder acknowledges a GET of it.
std::string acknowledged(RdmClient& client, const RdmDeviceId& device, std::uint16_t pid,
                         std::string_view data = {}) {
  auto answer = client.get(device.uid, pid, data, device.subDevice);
  if (!answer) {
    throw RdmBadReply("responder " + rdmDeviceId(device) + " refuses to tell its " +
                      rdmParameterWords(pid));
  }
  return std::move(*answer);
}

RdmDeviceInfo deviceInfo(RdmClient& client, const RdmDeviceId& device) {
  return readDeviceInfo(acknowledged(client, device, rdm_pid::deviceInfo));
}

// What the parameter's SET carries, checked against the responder as it is now.
std::string valueToSet(RdmClient& client, const RdmDeviceId& device, RdmSetting setting,
                       std::string_view typed) {
  const std::string who = rdmDeviceId(device);
  const std::string what = "the " + rdmParameterWords(rdmSettingPid(setting)) + " of " + who;
  switch (setting) {
    case RdmSetting::startAddress: {
      const RdmDeviceInfo info = deviceInfo(client, device);
      // Without this check a footprint of 0 would allow addresses up to 513, one past the
      // universe.
      if (info.footprint == 0) {
        throw RdmRequestError(who + " has no DMX start address (its footprint is 0 slots)");
      }
      const std::string size =
          " (" + std::to_string(info.footprint) + (info.footprint == 1 ? " slot)" : " slots)");
      // With a footprint of 16 the highest address is 513 - 16 = 497, whose slots fill 497 to 512.
      return twoBytes(typedRdmNumber(what + size, typed, 1, rdmUniverseEnd - info.footprint));
    }
    case RdmSetting::personality: {
      const RdmDeviceInfo info = deviceInfo(client, device);
      if (info.personalityCount == 0) throw RdmRequestError(who + " has no DMX personalities");
      return std::string(1,
                         static_cast<char>(typedRdmNumber(what, typed, 1, info.personalityCount)));
    }
    case RdmSetting::label:
      if (typed.size() > maxLabelSize) {
        throw RdmRequestError(what + " is at most 32 characters, not " +
                              std::to_string(typed.size()));
      }
      // The bytes go out without a terminating zero; an empty text passes the check too and makes
      // a SET without data.
      return std::string(typed);
    case RdmSetting::identify:
      return std::string(1, typedRdmSwitch(what, typed) ? '\1' : '\0');
  }
  // Reached only by a setting that has no case above.
  throw RdmRequestError(what + " is not set by the host");
}

RdmReadBack readBack(RdmClient& client, const RdmDeviceId& device, RdmSetting setting) {
  const std::string data = acknowledged(client, device, rdmSettingPid(setting));
  RdmReadBack back;
  back.setting = setting;
  switch (setting) {
    case RdmSetting::startAddress:
      back.number = readStartAddress(data);
      back.text = std::to_string(back.number);
      break;
    case RdmSetting::label:
      back.text = readText(data);
      break;
    case RdmSetting::personality: {
      const auto [current, count] = readPersonality(data);
      back.number = current;
      back.text = std::to_string(current) + " of " + std::to_string(count);
      // Asked directly rather than through acknowledged(), so a responder that gives no
      // description still reads back as "2 of 4" instead of failing a setting it has already
      // taken.
      const auto described =
          client.get(device.uid, rdm_pid::personalityDescription,
                     std::string(1, static_cast<char>(current)), device.subDevice);
      if (described) {
        const std::string name = readPersonalityDescription(*described).description;
        if (!name.empty()) back.text += " (" + name + ")";
      }
      break;
    }
    case RdmSetting::identify:
      back.number = readIdentify(data) ? 1 : 0;
      back.text = back.number ? "on" : "off";
      break;
  }
  return back;
}

}  // namespace

RdmReadBack setRdmParameter(RdmClient& client, const RdmDeviceId& device, RdmSetting setting,
                            std::string_view typed) {
  // The value is worked out before set() is entered, so whatever valueToSet throws leaves the
  // parameter as it was.
  client.set(device.uid, rdmSettingPid(setting), valueToSet(client, device, setting, typed),
             device.subDevice);
  return readBack(client, device, setting);
}

RdmReadBack setRdmParameter(std::uint16_t port, std::uint32_t universe, const RdmDeviceId& device,
                            RdmSetting setting, std::string_view typed, RdmTimeouts timeouts) {
  try {
    // Constructed inside the try, so that a runtime error while connecting names the universe too.
    RdmClient client(port, universe, timeouts);
    return setRdmParameter(client, device, setting, typed);
  } catch (const std::runtime_error& e) {
    throw com::Error(com::codes::hostError,
                     "RDM on universe " + std::to_string(universe) + ": " + e.what());
  }
}

}  // namespace kelvo::host
