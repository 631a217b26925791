// The millisecond timer: ticks only while enabled, the first one an
// interval after enabling and each next one an interval after the one
// before, never earlier, and a tick that pauses the timer while it works.
// The stepped clock drives it without waiting; three tests see the system's
// clock deliver ticks through the event loop. (Precision is measured by the Timer/Period
// benchmarks.)

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/forms/message_box.h"
#include "platform/forms/timer.h"
#include "tests/support/expect_error.h"

namespace {

using kelvo::testing::failsWith;

// A timer that keeps the argument of every tick.
struct Recorded {
  kelvo::forms::MsTimer timer;
  std::vector<std::int64_t> ticks;
  explicit Recorded(std::int32_t interval) {
    timer.setInterval(interval);
    kelvo::forms::onTick(&timer, [this](std::int64_t ms) { ticks.push_back(ms); });
  }
};

TEST(MsTimer, FirstTickComesOneIntervalAfterEnablingAndNoneWhileDisabled) {
  kelvo::forms::SteppedClock clock;
  Recorded t(20);
  EXPECT_EQ(clock.advance(40), 0);  // not enabled yet
  EXPECT_FALSE(clock.step());

  t.timer.setEnabled(true);
  EXPECT_EQ(clock.advance(19), 0);
  EXPECT_EQ(clock.advance(1), 1);
  EXPECT_EQ(clock.advance(45), 2);
  EXPECT_EQ(t.ticks, (std::vector<std::int64_t>{20, 40, 60}));

  t.timer.setEnabled(false);
  EXPECT_EQ(clock.advance(100), 0);
  EXPECT_FALSE(clock.step());
}

TEST(MsTimer, StepsThroughAThousandTicksOnTheGridWithoutWaiting) {
  kelvo::forms::SteppedClock clock;
  Recorded t(5);
  t.timer.setEnabled(true);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(clock.step());
  ASSERT_EQ(t.ticks.size(), 1000u);
  for (std::size_t i = 0; i < t.ticks.size(); ++i)
    ASSERT_EQ(t.ticks[i], 5 * static_cast<std::int64_t>(i + 1)) << "tick " << i;
  EXPECT_EQ(clock.now(), 5000);
}

TEST(MsTimer, TimersTickInTimeOrderAndTheFirstEnabledFirstWhenDueTogether) {
  kelvo::forms::SteppedClock clock;
  std::string order;
  kelvo::forms::MsTimer three;
  kelvo::forms::MsTimer two;
  three.setInterval(3);
  two.setInterval(2);
  kelvo::forms::onTick(&three, [&](std::int64_t) { order += '3'; });
  kelvo::forms::onTick(&two, [&](std::int64_t) { order += '2'; });
  three.setEnabled(true);
  two.setEnabled(true);
  EXPECT_EQ(clock.advance(12), 10);
  // at 2, 3, 4, 6 (3 first), 8, 9, 10, 12 (3 first)
  EXPECT_EQ(order, "2323223232");
}

// The tick's work takes 3 ms of the clock; its next wait starts when it ends.
TEST(MsTimer, TickThatDisablesAndEnablesAgainRestartsTheWait) {
  kelvo::forms::SteppedClock clock;
  kelvo::forms::MsTimer timer;
  timer.setInterval(5);
  std::vector<std::int64_t> at;
  kelvo::forms::onTick(&timer, [&](std::int64_t) {
    timer.setEnabled(false);
    at.push_back(clock.now());
    clock.advance(3);
    if (at.size() < 4) timer.setEnabled(true);
  });
  timer.setEnabled(true);
  while (clock.step()) {
  }
  EXPECT_EQ(at, (std::vector<std::int64_t>{5, 13, 21, 29}));
  EXPECT_FALSE(timer.enabled());
}

TEST(MsTimer, NewIntervalWhileEnabledStartsANewWait) {
  kelvo::forms::SteppedClock clock;
  Recorded t(10);
  t.timer.setEnabled(true);
  clock.advance(7);
  t.timer.setInterval(5);
  clock.advance(10);
  EXPECT_EQ(t.ticks, (std::vector<std::int64_t>{12, 17}));
}

TEST(MsTimer, NegativeIntervalIsRefused) {
  kelvo::forms::MsTimer timer;
  timer.setInterval(3);
  EXPECT_TRUE(failsWith(kelvo::com::codes::invalidPropertyValue, [&] { timer.setInterval(-1); }))
      << "-1 was taken";
  EXPECT_EQ(timer.interval(), 3);
}

TEST(MsTimer, FailingTickIsShownAndTheTimerGoesOn) {
  kelvo::forms::BoxRecorder boxes;
  kelvo::forms::SteppedClock clock;
  kelvo::forms::MsTimer timer;
  int ticks = 0;
  kelvo::forms::onTick(&timer, [&](std::int64_t) {
    if (++ticks == 1) throw kelvo::com::Error(kelvo::com::codes::hostError, "SetChannel failed");
  });
  timer.setInterval(2);
  timer.setEnabled(true);
  EXPECT_EQ(clock.advance(4), 2);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(boxes.boxes(), (std::vector<kelvo::forms::Box>{{"KelvoTest", "SetChannel failed"}}));
}

// The system's clock: ticks come through the event loop, the 1 ms one on
// the kernel timer, the 0 ms one whenever the loop is idle. The loop ends
// with the third tick; the single shot only ends a run that hangs.
TEST(MsTimer, OnTheSystemClockTicksComeThroughTheEventLoop) {
  for (const std::int32_t interval : {1, 0}) {
    SCOPED_TRACE(interval);
    QEventLoop loop;
    Recorded t(interval);
    kelvo::forms::onTick(&t.timer, [&](std::int64_t ms) {
      t.ticks.push_back(ms);
      if (t.ticks.size() == 3) {
        t.timer.setEnabled(false);
        loop.quit();
      }
    });
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    t.timer.setEnabled(true);
    loop.exec();
    ASSERT_EQ(t.ticks.size(), 3u);
    EXPECT_GE(t.ticks.front(), interval);
    EXPECT_LE(t.ticks[0], t.ticks[1]);
    EXPECT_LE(t.ticks[1], t.ticks[2]);
  }
}

// On the system's clock no tick comes early: each comes at least one
// interval after the timer was enabled, and while it runs at least one
// interval after the tick before, so tick k at least k intervals after
// enabling. Measured on the steady clock, each start taken before the timer
// is enabled.
TEST(MsTimer, OnTheSystemClockNoTickComesBeforeItsInterval) {
  using Clock = std::chrono::steady_clock;
  constexpr int ticksPerRun = 40;
  for (const bool pausedInTick : {true, false}) {
    SCOPED_TRACE(pausedInTick ? "disabled within each tick" : "left running");
    QEventLoop loop;
    kelvo::forms::MsTimer timer;
    timer.setInterval(1);
    Clock::time_point enabled;
    std::vector<Clock::duration> early;
    int ticks = 0;
    kelvo::forms::onTick(&timer, [&](std::int64_t) {
      const Clock::duration since = Clock::now() - enabled;
      ++ticks;
      const auto due = std::chrono::milliseconds(pausedInTick ? 1 : ticks);
      if (since < due) early.push_back(since);
      if (pausedInTick) timer.setEnabled(false);
      if (ticks == ticksPerRun) {
        timer.setEnabled(false);
        loop.quit();
      } else if (pausedInTick) {
        enabled = Clock::now();
        timer.setEnabled(true);
      }
    });
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    enabled = Clock::now();
    timer.setEnabled(true);
    loop.exec();
    EXPECT_EQ(ticks, ticksPerRun);
    EXPECT_TRUE(early.empty()) << early.size() << " early, the first after "
                               << std::chrono::nanoseconds(early.front()).count() << " ns";
  }
}

// A 0 ms tick that turns the timer off and on again, as a tick that must not
// overlap the next one does, keeps it ticking on the system's clock; left
// off, or given a longer interval, it gets no more 0 ms ticks.
TEST(MsTimer, ZeroTimerPausedWithinItsTickTicksOnOnlyAsEnabledAgain) {
  Recorded t(0);
  int ticks = 0;
  kelvo::forms::onTick(&t.timer, [&](std::int64_t) {
    t.timer.setEnabled(false);
    if (++ticks < 5) t.timer.setEnabled(true);
  });
  t.timer.setEnabled(true);
  for (int pass = 0; pass < 1000; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(t.timer.enabled());

  ticks = 0;
  kelvo::forms::onTick(&t.timer, [&](std::int64_t) {
    ++ticks;
    t.timer.setEnabled(false);
    t.timer.setInterval(60'000);
    t.timer.setEnabled(true);
  });
  t.timer.setInterval(0);
  t.timer.setEnabled(true);
  for (int pass = 0; pass < 1000; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 1);
}

// A timer that ran on a stepped clock and was disabled outlives that clock
// (a window object outlives the test that drove it).
TEST(MsTimer, DisabledTimerOutlivesTheSteppedClockItRanOn) {
  kelvo::forms::MsTimer timer;
  timer.setInterval(5);
  {
    kelvo::forms::SteppedClock clock;
    timer.setEnabled(true);
    EXPECT_TRUE(clock.step());
    timer.setEnabled(false);
  }
  timer.setInterval(7);
}

}  // namespace
