#pragma once

// The texts of the message boxes a recorder caught, in order:
//
//   EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{"no patch"});

#include <string>
#include <vector>

#include "platform/forms/message_box.h"

namespace kelvo::testing {

std::vector<std::string> boxTexts(const forms::BoxRecorder& boxes);

}  // namespace kelvo::testing
