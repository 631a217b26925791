#pragma once

// What a responder reports of its state: each sensor's present value and
// the status messages it has queued, in the words OLA gives the units,
// prefixes, status types and message ids ("Temperature: 21 degrees C",
// "Advisory: Slot 3 failed"). A sensor whose value is refused reads as
// "Name: no value"; a responder without status messages reports none.

#include <string>
#include <vector>

#include "host/dmx/rdm_client.h"

namespace kelvo::host {

std::vector<std::string> readSensors(RdmClient& client, const std::string& uid, int count);
std::vector<std::string> readStatus(RdmClient& client, const std::string& uid);

}  // namespace kelvo::host
