#pragma once

// The plug-in's shared state as a freshly loaded module holds it, for the
// fixtures of the tests that link the plug-in (header only: the window test
// kit does not link the plug-in).

#include "core/kelvo_test_code.h"

namespace kelvo::testing {

// Zeroes the shared state, as the module holds it at load.
inline void resetSharedState() {
  code() = KelvoTestCode{};
}

}  // namespace kelvo::testing
