#pragma once

// One way to expect a failure with a component-model error:
//
//   EXPECT_TRUE(failsWith(com::codes::objectNotSet, [&] { pinned->text(); }));

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

namespace kelvo::testing {

// Runs `call`; succeeds when it throws com::Error with `code`, and says what
// happened instead otherwise.
::testing::AssertionResult failsWith(std::int32_t code, const std::function<void()>& call);

}  // namespace kelvo::testing
