#pragma once

// A call across the plug-in boundary as `--trace` prints it: the call
// log's description, each text in it shown as every other line of the host
// shows one (visibleText, and a long one shortened).

#include <string>

#include "platform/com/call_log.h"

namespace kelvo::host {

std::string traceLine(const com::CallRecord& call);

}  // namespace kelvo::host
