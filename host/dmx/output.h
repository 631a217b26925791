#pragma once

// The host's output as DMX frames. The output is looked at every
// millisecond and a frame is handed on when it differs from the last one
// handed on, or a second after that one. Blackout and freeze act on the
// output, so on what is handed on. The sender keeps the wire's rate.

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

  // A change waits at most this long to be handed on; the same frame is
  // handed on again once a second.
  static constexpr std::chrono::milliseconds watchPeriod{1};
  static constexpr Clock::duration refreshPeriod = std::chrono::seconds(1);

  DmxOutput(const ChannelOutput& output, Sink sink);

  // Hands the output on when a frame is due at `now`; answers whether it did.
  bool tick(Clock::time_point now);
  // Ticks from the calling thread's event loop, one every watch period.
  void start();

 private:
  const ChannelOutput& output_;
  Sink sink_;
  Frame last_{};
  std::optional<Clock::time_point> sentAt_;
  QTimer timer_;
};

}  // namespace kelvo::host
