#pragma once

// The host messages the plug-in subscribes to, in the order it hands them
// to the host.

#include <array>
#include <cstdint>

#include "core/host_api/message_codes.h"

namespace kelvo {

inline constexpr std::array<std::int32_t, 21> subscribedMessages = {
    msg::beatDetected,   msg::channelSend,   msg::channelSet,     msg::willChange,
    msg::hasChanged,     msg::blackout,      msg::freeze,         msg::unnamed17,
    msg::effectSpeed,    msg::fileSave,      msg::unnamed33,      msg::selected,
    msg::unnamed34,      msg::masterSet,     msg::modulesChanged, msg::scenelistGo,
    msg::submasterFlash, msg::submasterMove, msg::submasterSet,   msg::soundToLight,
    msg::viewChanged};

}  // namespace kelvo
