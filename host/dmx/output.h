#pragma once

// The host's output as DMX frames. A frame is handed on when the output
// changed, after the burst of changes that the event loop's pass made, and
// the same frame again a second after the last one. Close to the time the
// sender's next frame goes out a change is handed on at once; before that,
// changes that come faster than a frame a millisecond are handed on
// together at that millisecond's end (the sender would only replace them),
// so a host writing as fast as it can builds few frames that never go out.
// Blackout and freeze act on the output, so on what is handed on. The
// sender keeps the wire's rate.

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
  // Takes a frame and answers when it goes out at the earliest (a time
  // past: at once); a frame handed on before then replaces it. Must not
  // block (it runs on the user-interface thread).
  using Sink = std::function<Clock::time_point(const Frame&)>;

  // Frames handed on this close to the sink's next frame go out at once;
  // earlier, no two closer than the shortest gap. The same frame is handed
  // on again once a second.
  static constexpr std::chrono::milliseconds outLead{2};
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
  // Hands a change on, or waits for the shortest gap's end or the lead
  // before the sink's next frame, whichever comes first.
  void handChange();
  // Hands the unchanged frame on a second after the last one.
  void refresh();

  ChannelOutput& output_;
  Sink sink_;
  Frame last_{};
  std::optional<Clock::time_point> sentAt_;
  // When the sink's next frame goes out.
  Clock::time_point out_{};
  QTimer change_;
  QTimer refresh_;
};

}  // namespace kelvo::host
