#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace kelvo::forms {

// The millisecond timer's back-end for intervals of 1 ms and more: a kernel
// timer (timerfd) on the monotonic clock, which times the ticks to the
// microsecond where Qt's timers wake up to a millisecond late; the event
// loop of the owning thread watches it and calls `onWake` when it expires.
//
// Between the kernel timer's expiry and the tick lies the wake-up of the
// event loop, some tens of microseconds and more on a busy machine. So the
// kernel timer is armed early by a lead that follows this timer's own
// wake-ups, and a wake-up that comes before the tick is due waits out the
// rest on the clock: a tick never comes before it is due and, when the
// wake-up is on time, within a microsecond of it. The lead settles where
// about one wake-up in eleven is late (each late one raises it by ten
// steps, each early one lowers it by one), so the wait costs little.
class KernelTimer {
 public:
  explicit KernelTimer(std::function<void()> onWake);
  ~KernelTimer();
  KernelTimer(const KernelTimer&) = delete;
  KernelTimer& operator=(const KernelTimer&) = delete;

  // Sets the timer for a first tick one interval from now.
  void start(std::int32_t intervalMs);
  // Sets it for the tick after the one that began last.
  void armNext() { arm(tickBeganNs_ + intervalMs_ * nsPerMs); }
  void stop() noexcept;
  // Reads the expiry that woke the event loop and waits out what is left
  // until the tick is due; false when there was none to read (the timer
  // was stopped or restarted since it woke the loop).
  bool wake();
  // Notes that a tick begins now: the next is due one interval after it.
  void tickBegins() noexcept;
  // Counts the starts and stops, so that a wake-up tells whether its tick
  // restarted the timer.
  std::uint64_t runs() const noexcept { return runs_; }

 private:
  static constexpr std::int64_t nsPerMs = 1'000'000;
  // Arms the kernel timer for a tick due at `dueNs` of the monotonic clock.
  void arm(std::int64_t dueNs);

  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::int32_t intervalMs_ = 0;
  // When the next tick is due, and how early the kernel timer is armed for
  // it (nanoseconds of the monotonic clock).
  std::int64_t dueNs_ = 0;
  std::int64_t leadNs_ = 0;
  std::int64_t tickBeganNs_ = 0;
  std::uint64_t runs_ = 0;
  // Whether the kernel timer is set and its expiry not yet read: only then
  // does stopping it take a call into the kernel (a tick at 0 ms, after the
  // timer once ran at 1 ms or more, would otherwise make one every time).
  bool armed_ = false;
};

}  // namespace kelvo::forms
