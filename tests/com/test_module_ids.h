#pragma once

#include "platform/com/guid.h"

namespace kelvo::comtest {

// The one class of the test module.
inline constexpr com::Guid testModuleClass =
    com::Guid::parse("{6F1C2A90-3B7D-4E55-9A0C-21D4E8B7F013}");

}  // namespace kelvo::comtest
