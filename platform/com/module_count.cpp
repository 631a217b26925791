/*
 * Keeps the calling binary's one count, usable even during static initialization.
 */
#include "platform/com/module_count.h"

namespace com {

ModuleCount& moduleCount() noexcept {
  static ModuleCount count;
  return count;
}

}  // namespace com
