#pragma once

// The host's output as DMX frames. A frame is handed on when the output
// changed, at once after the burst of changes that the event loop's pass
// made, and the same frame again a second after the last one. Changes that
// come faster than a frame a millisecond are handed on together at that
// millisecond's end, so a host writing as fast as it can builds no more
// frames than that. Blackout and freeze act on the output, so on what is
// handed on. The sender keeps the wire's rate.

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

  // No two frames handed on closer than this; the same frame is handed on
  // again once a second.
  static constexpr std::chrono::milliseconds shortestGap{1};
  static constexpr Clock::duration refreshPeriod = std::chrono::seconds(1);

  DmxOutput(ChannelOutput& output, Sink sink);
  ~DmxOutput();
  DmxOutput(const DmxOutput&) = delete;
  DmxOutput& operator=(const DmxOutput&) = delete;

  // Hands the output on when a frame is due at `now`; answers whether it did.
  bool tick(Clock::time_point now);
  // Hands the output on now, then from the calling thread's event loop
  // after each change and once a second.
  void start();

 private:
  // A change: the output is handed on from the event loop's next pass.
  void noteChange();
  // Hands a change on, or waits for the shortest gap's end.
  void handChange();
  // Hands the unchanged frame on a second after the last one.
  void refresh();

  ChannelOutput& output_;
  Sink sink_;
  Frame last_{};
  std::optional<Clock::time_point> sentAt_;
  QTimer change_;
  QTimer refresh_;
};

}  // namespace kelvo::host
