// The millisecond timer: ticks only while enabled, the first one an
// interval after enabling, and a tick that pauses the timer while it works.
// (Precision is measured by the Timer/Period benchmarks.)

#include <cstdint>
#include <vector>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/forms/message_box.h"
#include "platform/forms/timer.h"

namespace {

// Runs the event loop for `ms` milliseconds.
void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(MsTimer, FirstTickComesOneIntervalAfterEnablingAndNoneWhileDisabled) {
  forms::MsTimer timer;
  std::vector<std::int64_t> sinceEnabled;
  QElapsedTimer clock;
  std::int64_t firstNs = -1;
  timer.onTick([&](std::int64_t ms) {
    if (firstNs < 0) firstNs = clock.nsecsElapsed();
    sinceEnabled.push_back(ms);
  });
  timer.setInterval(20);
  runFor(40);
  EXPECT_TRUE(sinceEnabled.empty());  // not enabled yet

  clock.start();
  timer.setEnabled(true);
  runFor(70);
  timer.setEnabled(false);
  ASSERT_GE(sinceEnabled.size(), 2u);
  EXPECT_GE(firstNs, 20'000'000);
  EXPECT_GE(sinceEnabled.front(), 20);

  const std::size_t ticks = sinceEnabled.size();
  runFor(60);
  EXPECT_EQ(sinceEnabled.size(), ticks);
}

TEST(MsTimer, TickThatDisablesAndEnablesAgainRestartsTheWait) {
  forms::MsTimer timer;
  timer.setInterval(5);
  int ticks = 0;
  QElapsedTimer sinceLast;
  std::vector<std::int64_t> gapsNs;
  timer.onTick([&](std::int64_t) {
    timer.setEnabled(false);
    if (ticks > 0) gapsNs.push_back(sinceLast.nsecsElapsed());
    // The tick's own work: the next wait starts when it ends.
    QElapsedTimer work;
    work.start();
    while (work.nsecsElapsed() < 3'000'000) {
    }
    sinceLast.start();
    if (++ticks < 5) timer.setEnabled(true);
  });
  timer.setEnabled(true);
  runFor(150);
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(timer.enabled());
  for (const std::int64_t gap : gapsNs) EXPECT_GE(gap, 5'000'000);
}

TEST(MsTimer, ZeroIntervalTicksAndNegativeIsRefused) {
  forms::MsTimer timer;
  int ticks = 0;
  timer.onTick([&](std::int64_t) { ++ticks; });
  timer.setInterval(0);
  timer.setEnabled(true);
  runFor(20);
  timer.setEnabled(false);
  EXPECT_GT(ticks, 0);
  try {
    timer.setInterval(-1);
    ADD_FAILURE() << "-1 was taken";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), com::codes::invalidPropertyValue);
  }
  EXPECT_EQ(timer.interval(), 0);
}

TEST(MsTimer, FailingTickIsShownAndTheTimerGoesOn) {
  forms::BoxRecorder boxes;
  forms::MsTimer timer;
  int ticks = 0;
  timer.onTick([&](std::int64_t) {
    if (++ticks == 1) throw com::Error(com::codes::hostError, "SetChannel failed");
    timer.setEnabled(false);
  });
  timer.setInterval(2);
  timer.setEnabled(true);
  runFor(50);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(boxes.boxes(), (std::vector<forms::Box>{{"KelvoTest", "SetChannel failed"}}));
}

}  // namespace
