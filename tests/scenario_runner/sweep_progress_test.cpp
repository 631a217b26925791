/*
 * Checks the text of a sweep's progress report, first as a pure function of counts and elapsed
 * time, then as written to a stream. The stream tests drive begin, ran and end in that order
 * against a hand-moved clock, so no real time passes.
 */
#include "host/scenario_runner/sweep_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelvo::scenario {
namespace {

using std::chrono::seconds;

TEST(SweepProgress, LineEstimatesTheTimeLeftAtThePaceSoFar) {
  EXPECT_EQ(sweepProgressLine("a.scn", 0, 400, seconds(0)),
            "sweep a.scn: 0 of 400 runs, 0:00 elapsed");
  // 100 runs took 65 s, so the remaining 300 take 195 s, shown as 3:15. With no runs done, or none
  // left, the estimate is omitted.
  EXPECT_EQ(sweepProgressLine("a.scn", 100, 400, seconds(65)),
            "sweep a.scn: 100 of 400 runs, 1:05 elapsed, about 3:15 left");
  EXPECT_EQ(sweepProgressLine("a.scn", 1, 5000, seconds(2)),
            "sweep a.scn: 1 of 5000 runs, 0:02 elapsed, about 2:46:38 left");
  EXPECT_EQ(sweepProgressLine("a.scn", 400, 400, seconds(260)),
            "sweep a.scn: 400 of 400 runs, 4:20 elapsed");
}

struct FakeClock {
  SweepClock::time_point now{};
  SweepClock::time_point operator()() const { return now; }
};

TEST(SweepProgress, TerminalRewritesOneLinePerFile) {
  std::ostringstream out;
  FakeClock clock;
  SweepProgress progress(out, true, [&clock] { return clock(); });
  progress.begin("a.scn", 2);
  clock.now += seconds(1);
  progress.ran(1);
  // The clock has not moved since the previous run, yet the final count is still drawn.
  progress.ran(2);
  progress.end();
  EXPECT_EQ(out.str(),
            "\r\033[Ksweep a.scn: 0 of 2 runs, 0:00 elapsed"
            "\r\033[Ksweep a.scn: 1 of 2 runs, 0:01 elapsed, about 0:01 left"
            "\r\033[Ksweep a.scn: 2 of 2 runs, 0:01 elapsed\n");
}

TEST(SweepProgress, WithoutATerminalALineEveryFewSeconds) {
  std::ostringstream out;
  FakeClock clock;
  SweepProgress progress(out, false, [&clock] { return clock(); });
  progress.begin("a.scn", 100);
  // Twelve one-second steps give lines at 5 s and 10 s only; end adds none for runs 11 and 12.
  for (std::size_t done = 1; done <= 12; ++done) {
    clock.now += seconds(1);
    progress.ran(done);
  }
  progress.end();
  EXPECT_EQ(out.str(),
            "sweep a.scn: 5 of 100 runs, 0:05 elapsed, about 1:35 left\n"
            "sweep a.scn: 10 of 100 runs, 0:10 elapsed, about 1:30 left\n");
}

}  // namespace
}  // namespace kelvo::scenario
