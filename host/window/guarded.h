#pragma once

// Runs a handler of the host's window through the windowing layer's guard:
// a failure of any kind ends the handler at that step and a box titled
// "kelvo-host" says why; nothing leaves the Qt slot.

#include <functional>

namespace kelvo::host::window {

// Answers false when the handler failed.
bool guarded(const std::function<void()>& handler);

}  // namespace kelvo::host::window
