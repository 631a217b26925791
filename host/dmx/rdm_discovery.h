#pragma once

// A rig from the RDM responders on one of olad's universes. It waits for
// olad on the calling thread (the window runs it on a thread of its own). A
// failure (olad missing, no answer in time, a responder that answers badly)
// is a host error that says which universe and what went wrong.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/dmx/rdm_client.h"
#include "host/dmx/rdm_responder.h"
#include "host/rig/rig.h"

namespace kelvo::host {

// Told what discovery is doing ("discovering the responders on universe 1",
// "reading responder 2 of 5").
using RdmProgress = std::function<void(const std::string&)>;

// Every responder's answers that make its device.
RdmResponder describeResponder(RdmClient& client, const std::string& uid);

// The responders olad discovers, in UID order, each described; a failure
// as discoverRig's.
std::vector<RdmResponder> discoverResponders(RdmClient& client, std::uint32_t universe,
                                             const RdmProgress& progress);

// The responders in UID order, one device each.
Rig discoverRig(std::uint16_t port, std::uint32_t universe, const RdmProgress& progress,
                RdmTimeouts timeouts = {});

}  // namespace kelvo::host
