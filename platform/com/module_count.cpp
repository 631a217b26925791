#include "platform/com/module_count.h"

namespace kelvo::com {

ModuleCount& moduleCount() noexcept {
  static ModuleCount count;
  return count;
}

}  // namespace kelvo::com
