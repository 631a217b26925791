#include "platform/forms/timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimerEvent>

#include "platform/com/error.h"
#include "platform/forms/guard.h"

namespace kelvo::forms {

// Intervals of 1 ms and more run on a kernel timer (timerfd) on the
// monotonic clock, which times the ticks to the microsecond where Qt's
// timers wake up to a millisecond late, and the event loop of the owning thread delivers its ticks.
// An interval of 0 is Qt's zero timer, which fires whenever the event loop is idle; a tick that
// turns it off and on again, as a tick that must not overlap the next one
// does, keeps it registered rather than making a new one each time. A timer
// enabled while a stepped clock is installed waits on that clock instead.
//
// Between the kernel timer's expiry and the tick lies the wake-up of the
// event loop, some tens of microseconds and more on a busy machine. So the
// kernel timer is armed early by a lead that follows this timer's own
// wake-ups, and a wake-up that comes before the tick is due waits out the
// rest on the clock: a tick never comes before it is due and, when the
// wake-up is on time, within a microsecond of it. The lead settles where
// about one wake-up in eleven is late (each late one raises it by ten
// steps, each early one lowers it by one), so the wait costs little.
struct MsTimer::State {
  bool enabled = false;
  std::int32_t interval = 0;
  std::function<void(std::int64_t)> onTick;
  QElapsedTimer sinceEnabled;
  SteppedClock* clock = nullptr;
  std::int64_t enabledAt = 0;
  int fd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
  int zeroTimerId = 0;
  bool ticking = false;
  // When the next kernel-timer tick is due, and how early the kernel timer
  // is armed for it (nanoseconds of the monotonic clock).
  std::int64_t dueNs = 0;
  std::int64_t leadNs = 0;
  // When the running tick's handler was called.
  std::int64_t tickBeganNs = 0;
  // Counts the kernel timer's starts and stops, so that an expiry tells
  // whether its tick restarted the timer.
  std::uint64_t runs = 0;
  // Whether the kernel timer is set and its expiry not yet read: only then
  // does stopping it take a call into the kernel (a tick at 0 ms, after the
  // timer once ran at 1 ms or more, would otherwise make one every time).
  bool armed = false;
};

namespace {

SteppedClock* installedClock = nullptr;

[[noreturn]] void systemFailure(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

constexpr std::int64_t nsPerMs = 1'000'000;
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

// The most a tick is armed early, and so the longest wait on the clock: a
// quarter of its interval, and never more than 200 microseconds.
std::int64_t maxLeadNs(std::int32_t interval) noexcept {
  return std::min<std::int64_t>(interval * nsPerMs / 4, 200'000);
}

}  // namespace

MsTimer::MsTimer(QObject* parent) : QObject(parent), state_(std::make_unique<State>()) {}

MsTimer::~MsTimer() {
  stop();
  state_->notifier.reset();
  if (state_->fd >= 0) ::close(state_->fd);
}

bool MsTimer::enabled() const noexcept {
  return state_->enabled;
}

void MsTimer::setEnabled(bool enabled) {
  if (enabled == state_->enabled) return;
  if (enabled) {
    state_->clock = installedClock;
    if (installedClock) {
      state_->enabledAt = installedClock->now();
    } else {
      state_->sinceEnabled.start();
    }
    start();
  } else {
    stop();
    // A disabled timer waits on no clock, so it may outlive the one it ran on.
    state_->clock = nullptr;
  }
  state_->enabled = enabled;
}

std::int32_t MsTimer::interval() const noexcept {
  return state_->interval;
}

void MsTimer::setInterval(std::int32_t ms) {
  if (ms < 0) throw com::Error::invalidPropertyValue();
  if (ms == state_->interval) return;
  if (state_->enabled) {
    stop();
    state_->interval = ms;
    start();
  } else {
    state_->interval = ms;
  }
}

void onTick(MsTimer* timer, std::function<void(std::int64_t)> handler) {
  timer->state_->onTick = std::move(handler);
}

void MsTimer::start() {
  State& s = *state_;
  // Still registered: turned off and on again within its own tick.
  if (!s.clock && s.interval == 0 && s.zeroTimerId != 0) return;
  stopZeroTimer();
  if (s.clock) {
    s.clock->arm(this, s.clock->now() + std::max(s.interval, 1));
    return;
  }
  if (s.interval == 0) {
    s.zeroTimerId = startTimer(0, Qt::PreciseTimer);
    if (s.zeroTimerId == 0) throw std::runtime_error("the millisecond timer could not start");
    return;
  }
  if (s.fd < 0) {
    s.fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (s.fd < 0) systemFailure("the millisecond timer could not be created");
    s.notifier = std::make_unique<QSocketNotifier>(s.fd, QSocketNotifier::Read);
    connect(s.notifier.get(), &QSocketNotifier::activated, this, [this] { expired(); });
  }
  ++s.runs;
  arm(monotonicNs() + s.interval * nsPerMs);
}

void MsTimer::arm(std::int64_t dueNs) {
  State& s = *state_;
  s.dueNs = dueNs;
  itimerspec due{};
  due.it_value = toTimespec(dueNs - s.leadNs);
  if (::timerfd_settime(s.fd, TFD_TIMER_ABSTIME, &due, nullptr) != 0) {
    systemFailure("the millisecond timer could not start");
  }
  s.armed = true;
  s.notifier->setEnabled(true);
}

void MsTimer::stop() noexcept {
  State& s = *state_;
  if (s.clock) s.clock->disarm(this);
  // Turned off within its own tick, the zero timer stays until the tick
  // has ended (or fires while off, as in a box the tick shows): the tick
  // may turn it on again.
  if (!s.ticking) stopZeroTimer();
  // Off, the kernel timer is not watched either: the event loop would look
  // at it on every pass, which a 0 ms timer makes as often as it can.
  if (s.notifier) s.notifier->setEnabled(false);
  // Disarming also drops the expirations not yet read.
  if (s.fd >= 0 && s.armed) {
    ++s.runs;
    s.armed = false;
    const itimerspec off{};
    ::timerfd_settime(s.fd, 0, &off, nullptr);
  }
}

void MsTimer::stopZeroTimer() noexcept {
  State& s = *state_;
  if (s.zeroTimerId != 0) killTimer(s.zeroTimerId);
  s.zeroTimerId = 0;
}

void MsTimer::expired() {
  State& s = *state_;
  std::uint64_t expirations = 0;
  // Nothing to read: the timer was stopped or restarted since it woke us.
  if (::read(s.fd, &expirations, sizeof expirations) != sizeof expirations) return;
  s.armed = false;
  std::int64_t now = monotonicNs();
  // A wake-up before the tick is due lowers the lead and waits out the rest;
  // one after it raises the lead.
  if (now < s.dueNs) {
    s.leadNs -= leadStepNs;
    while (now < s.dueNs) now = monotonicNs();
  } else {
    s.leadNs += lateSteps * leadStepNs;
  }
  s.leadNs = std::clamp<std::int64_t>(s.leadNs, 0, maxLeadNs(s.interval));
  // The tick running now (this is a nested event loop within it) arms the
  // next one when it ends.
  if (s.ticking) return;
  // The next tick is due one interval after this one began, whenever it
  // came: a late tick moves the ones after it, and none is made up. A tick
  // that stopped or restarted the timer has armed it already, or not.
  const std::uint64_t run = s.runs;
  s.tickBeganNs = now;
  tick();
  if (s.enabled && s.runs == run) arm(s.tickBeganNs + s.interval * nsPerMs);
}

void MsTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != state_->zeroTimerId) return QObject::timerEvent(event);
  if (!state_->enabled) return stopZeroTimer();
  tick();
}

void MsTimer::tick() {
  State& s = *state_;
  // A tick that runs a nested event loop (a message box) gets no tick
  // inside it; expirations missed meanwhile make no extra ticks.
  if (s.ticking || !s.enabled || !s.onTick) return;
  s.ticking = true;
  const std::int64_t ms = s.clock ? s.clock->now() - s.enabledAt : s.sinceEnabled.elapsed();
  const auto handler = s.onTick;
  guard([&] {
    // Read last, right before the handler, so that no measure the handler
    // takes of this tick comes before it.
    if (s.fd >= 0) s.tickBeganNs = monotonicNs();
    handler(ms);
  });
  s.ticking = false;
  if (!s.enabled) stopZeroTimer();
}

SteppedClock::SteppedClock() {
  installedClock = this;
}

SteppedClock::~SteppedClock() {
  for (const Waiting& w : waiting_) w.timer->state_->clock = nullptr;
  installedClock = nullptr;
}

void SteppedClock::arm(MsTimer* timer, std::int64_t due) {
  disarm(timer);
  waiting_.push_back(Waiting{timer, due, armed_++});
}

void SteppedClock::disarm(const MsTimer* timer) noexcept {
  std::erase_if(waiting_, [timer](const Waiting& w) { return w.timer == timer; });
}

SteppedClock::Waiting* SteppedClock::next() noexcept {
  Waiting* first = nullptr;
  for (Waiting& w : waiting_) {
    if (!first || w.due < first->due || (w.due == first->due && w.order < first->order)) first = &w;
  }
  return first;
}

bool SteppedClock::step() {
  Waiting* due = next();
  if (!due) return false;
  MsTimer* timer = due->timer;
  now_ = due->due;
  // The next tick is due one interval after this one, whatever this one
  // does to the timer.
  due->due += std::max(timer->interval(), 1);
  timer->tick();
  return true;
}

int SteppedClock::advance(std::int64_t ms) {
  const std::int64_t until = now_ + ms;
  int ticks = 0;
  for (const Waiting* due = next(); due && due->due <= until; due = next()) {
    step();
    ++ticks;
  }
  now_ = until;
  return ticks;
}

}  // namespace kelvo::forms
