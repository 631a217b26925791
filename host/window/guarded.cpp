#include "host/window/guarded.h"

#include "platform/com/error.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::window {

bool guarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const com::Error& e) {
    forms::messageBox(e.description(), "kelvo-host");
    return false;
  }
}

}  // namespace kelvo::host::window
