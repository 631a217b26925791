/*
 * Fixes the box title, so callers pass just their handler.
 */
#include "host/window/guarded.h"

#include "platform/forms/guard.h"

namespace kelvo::host::window {

bool guarded(const std::function<void()>& handler) {
  return forms::guard(handler, "kelvo-host");
}

}  // namespace kelvo::host::window
