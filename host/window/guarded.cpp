#include "host/window/guarded.h"

#include "host/text/box_title.h"
#include "platform/forms/guard.h"

namespace kelvo::host::window {

bool guarded(const std::function<void()>& handler) {
  return forms::guard(handler, boxTitle);
}

}  // namespace kelvo::host::window
