#pragma once

// Runs a handler of the host's window: a host action that fails ends the
// handler at that step and a box titled "kelvo-host" says why.

#include <functional>

namespace kelvo::host::window {

// Answers false when the handler failed.
bool guarded(const std::function<void()>& handler);

}  // namespace kelvo::host::window
