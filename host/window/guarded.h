#pragma once

// Runs a handler of the host's window through the windowing layer's guard:
// a failure of any kind ends the handler at that step, a box titled
// "kelvo-host" with the error icon says why, and so does the main window's
// status bar in the error colour; nothing leaves the Qt slot.

#include <functional>

namespace kelvo::host::window {

// Answers false when the handler failed.
bool guarded(const std::function<void()>& handler);

}  // namespace kelvo::host::window
