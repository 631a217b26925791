#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/forms/timer.h"

namespace kelvo::forms {

// The millisecond timer's back-end while a stepped clock is installed: the
// clock the timer was enabled on, and when, so that its ticks come only as
// the clock is moved (a timer of 0 ms once per millisecond of it).
class SteppedWait {
 public:
  bool active() const noexcept { return clock_ != nullptr; }
  // Waits on the installed clock from its present time, or on none.
  void begin(SteppedClock* installed) noexcept {
    clock_ = installed;
    if (clock_) enabledAt_ = clock_->now();
  }
  // Waits one interval from the clock's present time.
  void arm(MsTimer* timer, std::int32_t intervalMs) {
    clock_->arm(timer, clock_->now() + std::max(intervalMs, 1));
  }
  void disarm(const MsTimer* timer) noexcept {
    if (clock_) clock_->disarm(timer);
  }
  // Waits on no clock: the clock may go before the timer does.
  void release() noexcept { clock_ = nullptr; }
  std::int64_t sinceBegun() const noexcept { return clock_->now() - enabledAt_; }

 private:
  SteppedClock* clock_ = nullptr;
  std::int64_t enabledAt_ = 0;
};

}  // namespace kelvo::forms
