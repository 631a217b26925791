#pragma once

// Runs the event loop while a scenario waits, so that timers tick, windows
// repaint and queued work is done as in a live host.

#include <functional>

namespace kelvo::scenario {

void runEventsFor(int ms);

// Runs the event loop until `holds` answers true (it is asked first, then
// at every turn of the loop and at least every 10 ms), at most `ms`
// milliseconds; answers whether it held.
bool runEventsUntil(const std::function<bool()>& holds, int ms);

}  // namespace kelvo::scenario
