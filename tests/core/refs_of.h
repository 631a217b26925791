#pragma once

#include <cstdint>

#include "platform/com/unknown.h"

namespace kelvo::testing {

// The references an object holds, read without changing them.
inline std::uint32_t refsOf(com::Unknown* object) {
  object->addRef();
  return object->release();
}

}  // namespace kelvo::testing
