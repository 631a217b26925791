#include "platform/forms/timer.h"

#include <algorithm>
#include <stdexcept>

#include <QElapsedTimer>
#include <QTimerEvent>

#include "platform/com/error.h"
#include "platform/forms/guard.h"
#include "platform/forms/kernel_timer.h"
#include "platform/forms/stepped_wait.h"
#include "platform/forms/zero_timer.h"

namespace kelvo::forms {

// Each interval runs on a back-end of its own: 1 ms and more on a kernel
// timer, 0 on Qt's zero timer, and any interval on the stepped clock when
// one was installed as the timer was enabled. A tick that turns the zero
// timer off and on again, as a tick that must not overlap the next one
// does, keeps it registered rather than making a new one each time.
struct MsTimer::State {
  explicit State(MsTimer& timer) : zero(timer) {}

  bool enabled = false;
  std::int32_t interval = 0;
  bool ticking = false;
  std::function<void(std::int64_t)> onTick;
  QElapsedTimer sinceEnabled;
  // Made on the first start at 1 ms or more.
  std::unique_ptr<KernelTimer> kernel;
  ZeroTimer zero;
  SteppedWait stepped;
};

namespace {

SteppedClock* installedClock = nullptr;

}  // namespace

MsTimer::MsTimer(QObject* parent) : QObject(parent), state_(std::make_unique<State>(*this)) {}

MsTimer::~MsTimer() {
  stop();
}

bool MsTimer::enabled() const noexcept {
  return state_->enabled;
}

void MsTimer::setEnabled(bool enabled) {
  if (enabled == state_->enabled) return;
  if (enabled) {
    state_->stepped.begin(installedClock);
    if (!installedClock) state_->sinceEnabled.start();
    start();
  } else {
    stop();
    // A disabled timer waits on no clock, so it may outlive the one it ran on.
    state_->stepped.release();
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
  const bool stepped = s.stepped.active();
  // Still registered: turned off and on again within its own tick.
  if (!stepped && s.interval == 0 && s.zero.running()) return;
  s.zero.stop();
  if (stepped) return s.stepped.arm(this, s.interval);
  if (s.interval == 0) return s.zero.start();
  if (!s.kernel) s.kernel = std::make_unique<KernelTimer>([this] { expired(); });
  s.kernel->start(s.interval);
}

void MsTimer::stop() noexcept {
  State& s = *state_;
  s.stepped.disarm(this);
  // Turned off within its own tick, the zero timer stays until the tick
  // has ended (or fires while off, as in a box the tick shows): the tick
  // may turn it on again.
  if (!s.ticking) s.zero.stop();
  if (s.kernel) s.kernel->stop();
}

void MsTimer::expired() {
  State& s = *state_;
  if (!s.kernel->wake()) return;
  // The tick running now (this is a nested event loop within it) arms the
  // next one when it ends.
  if (s.ticking) return;
  // The next tick is due one interval after this one began, whenever it
  // came: a late tick moves the ones after it, and none is made up. A tick
  // that stopped or restarted the timer has armed it already, or not.
  const std::uint64_t run = s.kernel->runs();
  tick();
  if (s.enabled && s.kernel->runs() == run) s.kernel->armNext();
}

void MsTimer::timerEvent(QTimerEvent* event) {
  if (!state_->zero.fired(*event)) return QObject::timerEvent(event);
  if (!state_->enabled) return state_->zero.stop();
  tick();
}

void MsTimer::tick() {
  State& s = *state_;
  // A tick that runs a nested event loop (a message box) gets no tick
  // inside it; expirations missed meanwhile make no extra ticks.
  if (s.ticking || !s.enabled || !s.onTick) return;
  s.ticking = true;
  const std::int64_t ms = s.stepped.active() ? s.stepped.sinceBegun() : s.sinceEnabled.elapsed();
  const auto handler = s.onTick;
  guard([&] {
    // Read last, right before the handler, so that no measure the handler
    // takes of this tick comes before it.
    if (s.kernel) s.kernel->tickBegins();
    handler(ms);
  });
  s.ticking = false;
  if (!s.enabled) s.zero.stop();
}

SteppedClock::SteppedClock() {
  installedClock = this;
}

SteppedClock::~SteppedClock() {
  for (const Waiting& w : waiting_) w.timer->state_->stepped.release();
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
