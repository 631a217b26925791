#pragma once

// A console's frame on the host's input universe, as the desk takes it:
// with latest taking precedence each changed channel is a touch of the desk
// (host action `desk`); with highest taking precedence it is the console's
// level of the channel, which the output mixes with the desk's fader (and
// the rest) as the higher of them, touching neither the desk nor the active
// tool. Kept apart from the OLA client so that every build has it.

#include <functional>
#include <string>
#include <vector>

#include "host/dmx/settings.h"

namespace kelvo::host {

class Host;

struct DmxChange {
  int channel;  // 1..512
  int value;
};

// Moves the desk's channels, or the console's levels beside them; a move
// that fails is told to `report` with its channel, and the rest of the
// frame is dropped.
void moveDeskFromConsole(Host& host, DmxMerge merge, const std::vector<DmxChange>& changes,
                         const std::function<void(const std::string&)>& report);

}  // namespace kelvo::host
