#pragma once

// Sends the host's DMX frames to olad through OLA's streaming client on a
// thread of its own, so that the user-interface thread never waits for the
// daemon, at the wire's rate: a frame posted goes out at once when the frame
// before left a frame period ago or more, else the moment that period ends.
// The newest frame posted by then wins, so a changing output goes out a
// frame period after frame period however late the user-interface thread
// is, and a change reaches olad within a period of its post. Frames posted
// while olad is away are dropped (the output posts one a second anyway).
// Without olad the thread tries again every second.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "host/dmx/output.h"

namespace kelvo::host {

class DmxSender {
 public:
  using Clock = std::chrono::steady_clock;
  // No two frames closer than this: 44 a second at most, any 45 of them
  // more than a second apart.
  static constexpr Clock::duration framePeriod = std::chrono::microseconds(1'000'000 / 44 + 1);

  // Told on the sender's thread of each frame olad took, with the time it
  // began to go out.
  using Sent = std::function<void(const DmxOutput::Frame&, Clock::time_point)>;

  // `connection` runs on the sender's thread, with the first attempt's
  // outcome and then whenever the connection comes or goes.
  DmxSender(std::uint16_t port, std::vector<std::uint32_t> universes,
            std::function<void(bool)> connection, Sent sent = {});
  // Stops the thread; a send in progress, or a wait for the frame period's
  // end, ends first.
  ~DmxSender();
  DmxSender(const DmxSender&) = delete;
  DmxSender& operator=(const DmxSender&) = delete;

  // Never blocks for longer than a copy of the frame. Answers when the
  // frame goes out at the earliest (a time past: at once); a frame posted
  // before then replaces it.
  Clock::time_point post(const DmxOutput::Frame& frame);
  // Frames olad took in all, every universe of one frame counting once.
  std::uint64_t framesSent() const { return sent_.load(std::memory_order_relaxed); }

 private:
  void run(std::stop_token stop);

  std::uint16_t port_;
  std::vector<std::uint32_t> universes_;
  std::function<void(bool)> connection_;
  Sent sentFrame_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<DmxOutput::Frame> pending_;
  // When the last frame began to go out.
  std::optional<Clock::time_point> sentAt_;
  std::atomic<std::uint64_t> sent_{0};
  std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace kelvo::host
