/*
 * Carries out one RDM request and turns its outcome into printed lines and an exit status. Both
 * runs open a client on a port and universe and discover responders before anything is printed;
 * results go to one stream and complaints to the other. Failures travel as exceptions to the run's
 * own handlers, which choose the status.
 */
#include "host/program/rdm_run.h"

#include <algorithm>
#include <ostream>

#include "host/dmx/rdm_discovery.h"
#include "host/dmx/rdm_setting.h"
#include "host/text/terminal_text.h"

namespace kelvo::host {

namespace {

std::string quoted(const std::string& text) {
  std::string out(1, '"');
  out += visibleText(text);
  out += '"';
  return out;
}

void complain(std::ostream& err, const std::string& problem) {
  err << "kelvo-host: " << visibleText(problem) << std::endl;
}

}  // namespace

std::string rdmListingLine(const RdmResponder& r) {
  std::string line = r.uid + " label " + quoted(r.label) + " model " + quoted(r.model);
  // Personality 0 is printed as "none". The description is optional: without one, "personality 1
  // of 4 (Full)" shortens to "personality 1 of 4".
  if (r.info.personality > 0) {
    line += " personality " + std::to_string(r.info.personality) + " of " +
            std::to_string(r.info.personalityCount);
    if (r.personality && !r.personality->description.empty()) {
      line += " (" + visibleText(r.personality->description) + ")";
    }
  } else {
    line += " personality none";
  }
  line += " start " + (r.hasStartAddress() ? std::to_string(r.info.startAddress) : "none");
  line += " footprint " + std::to_string(r.info.footprint);
  return line + " sub-devices " + std::to_string(r.info.subDeviceCount);
}

int runRdmListing(std::uint16_t port, std::uint32_t universe, std::ostream& out,
                  std::ostream& err) {
  try {
    RdmClient client(port, universe);
    // Discovery finishes before the loop prints its first line, so a failure there leaves no
    // partial listing. With no responders nothing is printed and the status is still 0.
    for (const RdmResponder& r : discoverResponders(client, universe, [](const std::string&) {})) {
      out << rdmListingLine(r) << "\n";
    }
    out.flush();
    return 0;
  } catch (const std::runtime_error& e) {
    complain(err, "RDM on universe " + std::to_string(universe) + ": " + e.what());
    return 1;
  }
}

int runRdmSet(std::uint16_t port, const RdmSetRequest& request, std::ostream& out,
              std::ostream& err) {
  const std::string where = "RDM on universe " + std::to_string(request.universe) + ": ";
  try {
    // Parsed before the client is made, so a malformed UID answers 2 without a connection to olad.
    const auto device = readRdmDeviceId(request.uid);
    if (!device) {
      throw RdmRequestError("\"" + request.uid +
                            "\" is not an RDM UID (such as 7a70:00000001, or 7a70:00000001/2 "
                            "for its sub-device 2)");
    }
    RdmClient client(port, request.universe);
    const std::vector<std::string> uids = client.discover();
    // The parsed uid is looked up, not the request's text, which may carry a sub-device suffix
    // such as "/2".
    if (std::find(uids.begin(), uids.end(), device->uid) == uids.end()) {
      throw RdmRequestError("olad discovers no responder " + device->uid + " (it finds " +
                            std::to_string(uids.size()) + ")");
    }
    const RdmReadBack back = setRdmParameter(client, *device, request.setting, request.value);
    out << request.uid << " " << rdmParameterWords(rdmSettingPid(request.setting)) << ": "
        << visibleText(back.text) << std::endl;
    return 0;
  } catch (const RdmRequestError& e) {
    // A malformed UID and an undiscovered responder both arrive here, apart from the runtime
    // errors below that answer 1.
    complain(err, where + e.what());
    return 2;
  } catch (const std::runtime_error& e) {
    complain(err, where + e.what());
    return 1;
  }
}

}  // namespace kelvo::host
