#pragma once

#include "platform/com/guid.h"

namespace comtest {

using namespace com::literals;

// The one class of the test module.
inline constexpr com::Guid testModuleClass = "{6F1C2A90-3B7D-4E55-9A0C-21D4E8B7F013}"_guid;

}  // namespace comtest
