/*
 * Builds a rig by questioning the RDM responders of one universe, one blocking request after
 * another over a single client. discoverRig opens that client, discoverResponders finds the UIDs
 * and has describeResponder read each, and rigDevices turns every answer into devices. A refused
 * optional parameter leaves its field empty, while a refused DEVICE_INFO or a malformed reply
 * throws. Nothing catches that inside the loops, so one bad responder fails the whole rig.
 */
#include "host/dmx/rdm_discovery.h"

#include "host/dmx/rdm_readings.h"

#include "platform/com/error.h"

namespace kelvo::host {

namespace {

std::string textParameter(RdmClient& client, const std::string& uid, std::uint16_t pid) {
  const auto data = client.get(uid, pid);
  return data ? readText(*data) : std::string();
}

// Big-endian, as RDM sends numbers: slot 300 becomes the bytes 0x01 0x2C.
std::string twoBytes(std::uint16_t value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// The failure as a host error about the universe.
template <typename Step>
auto onUniverse(std::uint32_t universe, const char* what, const Step& step) {
  // Both RdmError and RdmBadReply derive from std::runtime_error, so client failures and bad
  // replies end up in the same host error.
  try {
    return step();
  } catch (const std::runtime_error& e) {
    throw com::Error(com::codes::hostError, std::string(what) + " on universe " +
                                                std::to_string(universe) + ": " + e.what());
  }
}

}  // namespace

namespace {

// The slot information and descriptions of a footprint.
RdmSlots readSlots(RdmClient& client, const std::string& uid, std::uint16_t subDevice,
                   std::uint16_t footprint) {
  RdmSlots layout;
  if (const auto info = client.get(uid, rdm_pid::slotInfo, {}, subDevice)) {
    layout.info = readSlotInfo(*info);
  }
  for (std::uint16_t slot = 0; slot < footprint; ++slot) {
    const auto described = client.get(uid, rdm_pid::slotDescription, twoBytes(slot), subDevice);
    // A refused description still takes its place in the list, so that names[i] stays the name of
    // slot i.
    layout.names.push_back(described ? std::optional(readSlotDescription(*described, slot))
                                     : std::nullopt);
  }
  return layout;
}

}  // namespace

RdmResponder describeResponder(RdmClient& client, const std::string& uid) {
  RdmResponder r;
  r.uid = uid;
  const auto info = client.get(uid, rdm_pid::deviceInfo);
  // Thrown ahead of the try block, as the handler below would put the responder's UID in front a
  // second time.
  if (!info) throw RdmBadReply("responder " + uid + " refuses its DEVICE_INFO");
  try {
    r.info = readDeviceInfo(*info);
    r.label = textParameter(client, uid, rdm_pid::deviceLabel);
    r.manufacturer = textParameter(client, uid, rdm_pid::manufacturerLabel);
    r.model = textParameter(client, uid, rdm_pid::deviceModelDescription);
    // Personalities count from 1 and 0 means none, so there is nothing to ask for at 0.
    if (r.info.personality > 0) {
      const auto described = client.get(uid, rdm_pid::personalityDescription,
                                        std::string(1, static_cast<char>(r.info.personality)));
      if (described) r.personality = readPersonalityDescription(*described);
    }
    if (const auto identify = client.get(uid, rdm_pid::identify)) {
      r.identifying = readIdentify(*identify);
    }
    r.sensors = readSensors(client, uid, r.info.sensorCount);
    r.status = readStatus(client, uid);
    if (r.hasStartAddress()) r.layout = readSlots(client, uid, 0, r.info.footprint);
    // Sub-devices are numbered from 1, as 0 addresses the root device. Each has its own footprint
    // and so its own slot layout.
    for (std::uint16_t n = 1; n <= r.info.subDeviceCount; ++n) {
      const auto subInfo = client.get(uid, rdm_pid::deviceInfo, {}, n);
      if (!subInfo) {
        throw RdmBadReply("sub-device " + std::to_string(n) + " of " +
                          std::to_string(r.info.subDeviceCount) + " refuses its DEVICE_INFO");
      }
      RdmSubDevice sub{.number = n, .info = readDeviceInfo(*subInfo), .layout = {}};
      if (sub.hasStartAddress()) sub.layout = readSlots(client, uid, n, sub.info.footprint);
      r.subDevices.push_back(std::move(sub));
    }
  } catch (const RdmBadReply& e) {
    // Adds the UID, which the readers of replies do not know. An RdmError from the client is no
    // RdmBadReply and passes through as it is.
    throw RdmBadReply("responder " + uid + " answers badly: " + e.what());
  }
  return r;
}

std::vector<RdmResponder> discoverResponders(RdmClient& client, std::uint32_t universe,
                                             const RdmProgress& progress) {
  progress("discovering the responders on universe " + std::to_string(universe));
  const std::vector<std::string> uids = client.discover();
  std::vector<RdmResponder> responders;
  for (std::size_t i = 0; i < uids.size(); ++i) {
    progress("reading responder " + std::to_string(i + 1) + " of " + std::to_string(uids.size()) +
             " on universe " + std::to_string(universe));
    responders.push_back(describeResponder(client, uids[i]));
  }
  return responders;
}

Rig discoverRig(std::uint16_t port, std::uint32_t universe, const RdmProgress& progress,
                RdmTimeouts timeouts) {
  return onUniverse(universe, "RDM discovery", [&] {
    // Made inside the step, so that a runtime_error from its constructor is reported with the
    // universe too.
    RdmClient client(port, universe, timeouts);
    Rig rig;
    for (const RdmResponder& r : discoverResponders(client, universe, progress)) {
      for (RigDevice& d : rigDevices(r)) rig.devices.push_back(std::move(d));
    }
    return rig;
  });
}

}  // namespace kelvo::host
