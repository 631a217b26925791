#pragma once

// Inside the library only: whether an event handler is running, so that a
// window unloaded from one of its own handlers is destroyed once that
// handler has returned to the event loop, never under its feet.

namespace kelvo::forms::detail {

bool handlerRunning() noexcept;

}  // namespace kelvo::forms::detail
