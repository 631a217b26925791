#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "platform/com/export.h"

namespace kelvo::forms {

// The millisecond timer: an enabled switch, an interval in milliseconds and
// a tick on the thread that owns it (the GUI thread). The first tick comes
// one interval after enabling, then one every interval, none while
// disabled; ticks never overlap. Disabling and enabling again starts the
// count afresh, so a tick that disables the timer while it works and
// enables it at its end gets its next tick one interval after that end.
// An interval of 0 ticks whenever the event loop has nothing else to do.
//
// No tick comes before one interval has passed since the timer was enabled,
// or, while it runs, since the tick before: a late tick moves the ones after
// it, and ticks missed while the thread was busy are not made up. Ticks run
// through the handler guard; the tick's argument is the milliseconds since
// the timer was enabled. Tests drive it with a SteppedClock instead of
// waiting.
class SteppedClock;

class KELVO_FORMS_API MsTimer : public QObject {
  Q_OBJECT
 public:
  explicit MsTimer(QObject* parent = nullptr);
  ~MsTimer() override;

  bool enabled() const noexcept;
  void setEnabled(bool enabled);
  std::int32_t interval() const noexcept;
  // Negative intervals fail with the invalid-property-value error. A new
  // interval given while enabled starts a new wait of that interval.
  void setInterval(std::int32_t ms);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  friend class SteppedClock;
  friend KELVO_FORMS_API void onTick(MsTimer* timer,
                                     std::function<void(std::int64_t milliseconds)> handler);
  void start();
  void stop() noexcept;
  void expired();
  void tick();

  struct State;
  std::unique_ptr<State> state_;
};

// Runs `handler` on every tick of the timer.
KELVO_FORMS_API void onTick(MsTimer* timer, std::function<void(std::int64_t milliseconds)> handler);

// A clock that tests move by hand. While one is installed, every timer
// enabled meanwhile waits on it instead of the system's clock: its ticks
// come only from step() and advance(), each exactly when due, with no
// wall-clock wait. A timer of 0 ms ticks once per
// millisecond of this clock. Timers it still drives when it goes get no
// more ticks. One at a time, on the GUI thread.
class KELVO_FORMS_API SteppedClock {
 public:
  SteppedClock();
  ~SteppedClock();
  SteppedClock(const SteppedClock&) = delete;
  SteppedClock& operator=(const SteppedClock&) = delete;

  // Milliseconds since the clock was installed.
  std::int64_t now() const noexcept { return now_; }
  // Moves the clock to the next tick due and runs it (the earliest, and of
  // timers due together the one enabled first). False, with the clock
  // unmoved, when no timer waits on it.
  bool step();
  // Moves the clock on by `ms`, running every tick due by then in order;
  // answers how many ran.
  int advance(std::int64_t ms);

 private:
  friend class MsTimer;
  friend class SteppedWait;
  struct Waiting {
    MsTimer* timer;
    std::int64_t due;
    std::uint64_t order;
  };
  void arm(MsTimer* timer, std::int64_t due);
  void disarm(const MsTimer* timer) noexcept;
  // The waiting timer due first, or none.
  Waiting* next() noexcept;

  std::int64_t now_ = 0;
  std::uint64_t armed_ = 0;
  std::vector<Waiting> waiting_;
};

}  // namespace kelvo::forms
