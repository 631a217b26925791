#pragma once

// The host messages the plug-in subscribes to, in the order it hands them
// to the host.

#include <array>
#include <cstdint>

namespace kelvo {

inline constexpr std::array<std::int32_t, 21> subscribedMessages = {
    9, 15, 3, 22, 21, 14, 35, 17, 28, 25, 33, 23, 34, 4, 20, 30, 8, 7, 6, 29, 31};

}  // namespace kelvo
