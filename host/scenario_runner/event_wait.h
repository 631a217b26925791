#pragma once

// Runs the event loop while a scenario waits, so that timers tick, windows
// repaint and queued work is done as in a live host.

#include <functional>

namespace kelvo::scenario {

// `eachTurn`, when given, runs after every turn of the loop, at least every
// 50 ms: what a long wait must do as it goes, such as letting go of calls
// nothing will read.
void runEventsFor(int ms, const std::function<void()>& eachTurn = {});

// Runs the event loop until `holds` answers true (it is asked first, then
// at every turn of the loop and at least every 10 ms), at most `ms`
// milliseconds; answers whether it held. `eachTurn` as above.
bool runEventsUntil(const std::function<bool()>& holds, int ms,
                    const std::function<void()>& eachTurn = {});

}  // namespace kelvo::scenario
