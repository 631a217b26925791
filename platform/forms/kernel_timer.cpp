#include "platform/forms/kernel_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

#include <QSocketNotifier>

namespace kelvo::forms {

namespace {

[[noreturn]] void systemFailure(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

constexpr std::int64_t nsPerSecond = 1'000'000'000;
// An early wake-up lowers the lead by one step, a late one raises it by
// lateSteps steps.
constexpr std::int64_t leadStepNs = 1'000;
constexpr std::int64_t lateSteps = 10;

std::int64_t monotonicNs() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * nsPerSecond + now.tv_nsec;
}

timespec toTimespec(std::int64_t ns) noexcept {
  return timespec{static_cast<time_t>(ns / nsPerSecond), static_cast<long>(ns % nsPerSecond)};
}

}  // namespace

KernelTimer::KernelTimer(std::function<void()> onWake)
    : fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (fd_ < 0) systemFailure("the millisecond timer could not be created");
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  notifier_->setEnabled(false);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [onWake = std::move(onWake)] { onWake(); });
}

KernelTimer::~KernelTimer() {
  notifier_.reset();
  ::close(fd_);
}

void KernelTimer::start(std::int32_t intervalMs) {
  intervalMs_ = intervalMs;
  ++runs_;
  arm(monotonicNs() + intervalMs * nsPerMs);
}

void KernelTimer::arm(std::int64_t dueNs) {
  dueNs_ = dueNs;
  itimerspec due{};
  due.it_value = toTimespec(dueNs - leadNs_);
  if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &due, nullptr) != 0) {
    systemFailure("the millisecond timer could not start");
  }
  armed_ = true;
  notifier_->setEnabled(true);
}

void KernelTimer::stop() noexcept {
  // Off, the kernel timer is not watched either: the event loop would look
  // at it on every pass, which a 0 ms timer makes as often as it can.
  notifier_->setEnabled(false);
  if (!armed_) return;
  // Disarming also drops the expirations not yet read.
  ++runs_;
  armed_ = false;
  const itimerspec off{};
  ::timerfd_settime(fd_, 0, &off, nullptr);
}

bool KernelTimer::wake() {
  std::uint64_t expirations = 0;
  if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations) return false;
  armed_ = false;
  std::int64_t now = monotonicNs();
  // A wake-up before the tick is due lowers the lead and waits out the rest;
  // one after it raises the lead.
  if (now < dueNs_) {
    leadNs_ -= leadStepNs;
    while (now < dueNs_) now = monotonicNs();
  } else {
    leadNs_ += lateSteps * leadStepNs;
  }
  // The most a tick is armed early, and so the longest wait on the clock: a
  // quarter of its interval, and never more than 200 microseconds.
  leadNs_ = std::clamp<std::int64_t>(leadNs_, 0,
                                     std::min<std::int64_t>(intervalMs_ * nsPerMs / 4, 200'000));
  tickBeganNs_ = now;
  return true;
}

void KernelTimer::tickBegins() noexcept {
  tickBeganNs_ = monotonicNs();
}

}  // namespace kelvo::forms
