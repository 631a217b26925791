#include "host/dmx/rdm_discovery.h"

#include "host/state/channel_output.h"
#include "platform/com/error.h"

namespace kelvo::host {

namespace {

std::string textParameter(RdmClient& client, const std::string& uid, std::uint16_t pid) {
  const auto data = client.get(uid, pid);
  return data ? readText(*data) : std::string();
}

std::string twoBytes(std::uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// The failure as a host error about the universe.
template <typename Step>
auto onUniverse(std::uint32_t universe, const char* what, const Step& step) {
  try {
    return step();
  } catch (const std::runtime_error& e) {
    throw com::Error(com::codes::hostError, std::string(what) + " on universe " +
                                                std::to_string(universe) + ": " + e.what());
  }
}

}  // namespace

RdmResponder describeResponder(RdmClient& client, const std::string& uid) {
  RdmResponder r;
  r.uid = uid;
  const auto info = client.get(uid, rdm_pid::deviceInfo);
  if (!info) throw RdmBadReply("responder " + uid + " refuses its DEVICE_INFO");
  try {
    r.info = readDeviceInfo(*info);
    r.label = textParameter(client, uid, rdm_pid::deviceLabel);
    r.manufacturer = textParameter(client, uid, rdm_pid::manufacturerLabel);
    r.model = textParameter(client, uid, rdm_pid::deviceModelDescription);
    if (r.info.personality > 0) {
      const auto described = client.get(uid, rdm_pid::personalityDescription,
                                        std::string(1, static_cast<char>(r.info.personality)));
      if (described) r.personality = readPersonalityDescription(*described);
    }
    if (!r.hasStartAddress()) return r;
    if (const auto info = client.get(uid, rdm_pid::slotInfo)) r.slotInfo = readSlotInfo(*info);
    for (std::uint16_t slot = 0; slot < r.info.footprint; ++slot) {
      const auto described = client.get(uid, rdm_pid::slotDescription, twoBytes(slot));
      r.slotNames.push_back(described ? std::optional(readSlotDescription(*described, slot))
                                      : std::nullopt);
    }
  } catch (const RdmBadReply& e) {
    throw RdmBadReply("responder " + uid + " answers badly: " + e.what());
  }
  return r;
}

Rig discoverRig(std::uint16_t port, std::uint32_t universe, const RdmProgress& progress,
                RdmTimeouts timeouts) {
  return onUniverse(universe, "RDM discovery", [&] {
    RdmClient client(port, universe, timeouts);
    progress("discovering the responders on universe " + std::to_string(universe));
    const std::vector<std::string> uids = client.discover();
    Rig rig;
    for (std::size_t i = 0; i < uids.size(); ++i) {
      progress("reading responder " + std::to_string(i + 1) + " of " + std::to_string(uids.size()) +
               " on universe " + std::to_string(universe));
      rig.devices.push_back(rigDevice(describeResponder(client, uids[i])));
    }
    return rig;
  });
}

int setRdmStartAddress(std::uint16_t port, std::uint32_t universe, const std::string& uid,
                       int address, RdmTimeouts timeouts) {
  if (address < 1 || address > ChannelOutput::universeSize) {
    throw com::Error(com::codes::hostError,
                     "a DMX start address is 1..512, not " + std::to_string(address));
  }
  return onUniverse(universe, "RDM", [&] {
    RdmClient client(port, universe, timeouts);
    client.set(uid, rdm_pid::startAddress, twoBytes(static_cast<std::uint16_t>(address)));
    const auto data = client.get(uid, rdm_pid::startAddress);
    if (!data) throw RdmBadReply("responder " + uid + " refuses to tell its start address");
    return static_cast<int>(readStartAddress(*data));
  });
}

}  // namespace kelvo::host
