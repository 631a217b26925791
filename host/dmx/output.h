#pragma once

// The host's output as DMX frames. The output is read at the DMX frame rate
// and a frame is handed on when it differs from the last one handed on, or
// a second after that one; never sooner than a frame period after it.
// Blackout and freeze act on the output, so on what is handed on.

#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "host/state/channel_output.h"

namespace kelvo::host {

class DmxOutput {
 public:
  using Frame = std::array<std::uint8_t, ChannelOutput::channelCount>;
  using Clock = std::chrono::steady_clock;
  // Takes a frame; must not block (it runs on the user-interface thread).
  using Sink = std::function<void(const Frame&)>;

  // 44 frames a second at most; at least one a second.
  static constexpr Clock::duration framePeriod = std::chrono::microseconds(1'000'000 / 44);
  static constexpr Clock::duration refreshPeriod = std::chrono::seconds(1);

  DmxOutput(const ChannelOutput& output, Sink sink);

  // Hands the output on when a frame is due at `now`; answers whether it did.
  bool tick(Clock::time_point now);
  // When to tick next, seen at `now`: when the next frame may go out, in
  // whole milliseconds (1 at least), so that a changing output goes out at
  // the full frame rate.
  std::chrono::milliseconds nextTick(Clock::time_point now) const;
  // Ticks from the calling thread's event loop, each after nextTick.
  void start();

 private:
  const ChannelOutput& output_;
  Sink sink_;
  Frame last_{};
  std::optional<Clock::time_point> sentAt_;
  QTimer timer_;
};

}  // namespace kelvo::host
