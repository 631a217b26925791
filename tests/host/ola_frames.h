#pragma once

// A universe's frames as an OLA client registered for it receives them from
// olad, on a thread of its own: each frame's levels with the time it came.
// It counts what reaches the daemon from a host's output, as a device
// patched to the universe would see it.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kelvo::testing {

class OlaFrames {
 public:
  using Clock = std::chrono::steady_clock;
  struct Frame {
    Clock::time_point at;
    std::vector<std::uint8_t> levels;
    std::uint8_t priority = 0;  // as olad passes it with the frame
  };

  // How the frames of a run came: per second over the time from the first
  // to the last, and the longest and shortest time between two.
  struct Rate {
    double perSecond = 0;
    Clock::duration longestGap{};
    Clock::duration shortestGap{};
  };
  // None for fewer than two frames.
  static std::optional<Rate> rate(const std::vector<Frame>& frames);

  OlaFrames(std::uint16_t port, std::uint32_t universe);
  ~OlaFrames();
  OlaFrames(const OlaFrames&) = delete;
  OlaFrames& operator=(const OlaFrames&) = delete;

  // Whether olad took the registration, waited for 2 s at most.
  bool registered();
  // The frames received so far, which are then forgotten.
  std::vector<Frame> take();

 private:
  class Session;
  void run(const std::stop_token& stop);

  std::uint16_t port_;
  std::uint32_t universe_;
  std::mutex mutex_;
  std::vector<Frame> frames_;
  int registration_ = 0;  // 0 waiting, 1 taken, -1 refused or no connection
  std::jthread thread_;   // last: it starts once everything above exists
};

}  // namespace kelvo::testing
