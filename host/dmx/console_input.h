#pragma once

// A console's frame on the host's input universe, as the desk takes it:
// each changed channel is a touch of the desk (host action `desk`). Kept
// apart from the OLA client so that every build has it.

#include <functional>
#include <string>
#include <vector>

namespace kelvo::host {

class Host;

struct DmxChange {
  int channel;  // 1..512
  int value;
};

// Moves the desk's channels; a move that fails is told to `report` with
// its channel, and the rest of the frame is dropped.
void moveDeskFromConsole(Host& host, const std::vector<DmxChange>& changes,
                         const std::function<void(const std::string&)>& report);

}  // namespace kelvo::host
