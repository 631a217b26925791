/*
 * Runs small shell scripts as isolated children and checks the verdict drawn from what they write
 * to descriptor 3, how they end and how long they take. A reported pass stands only if the process
 * also ends cleanly within the limit.
 */
#include <gtest/gtest.h>

#include "host/scenario/isolation.h"

namespace kelvo::scenario {
namespace {

using namespace std::chrono_literals;

// A child that speaks the progress protocol as a shell script.
Verdict runShell(const std::string& script, std::chrono::milliseconds limit = 10s) {
  return runIsolated(ChildCommand{"/bin/sh", {"sh", "-c", script}, {}}, limit);
}

TEST(Isolation, TheChildsVerdictIsTheScenariosVerdict) {
  const Verdict pass = runShell("echo 'line 1' >&3; echo pass >&3");
  EXPECT_TRUE(pass.passed);

  // The raw string and %s keep \n as two characters on the wire; the verdict holds a real newline,
  // and reportLine escapes it again to stay on one line.
  const Verdict fail =
      runShell(R"(echo 'line 4' >&3; printf '%s\n' 'fail 4 expected 1, got 2\nmore' >&3; exit 1)");
  EXPECT_FALSE(fail.passed);
  EXPECT_EQ(fail.line, 4);
  EXPECT_EQ(fail.message, "expected 1, got 2\nmore");
  EXPECT_EQ(reportLine("a.scn", fail), "FAIL a.scn:4: expected 1, got 2\\nmore");
}

TEST(Isolation, ACrashFailsAtTheLineThatWasRunningWithTheSignal) {
  // $$ is the shell's own process id, so the child itself dies by the signal; the later of the two
  // reported lines is blamed.
  const Verdict v = runShell("echo 'line 2' >&3; echo 'line 7' >&3; kill -SEGV $$");
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.line, 7);
  EXPECT_EQ(v.message,
            "expected the scenario to run to its end, got signal 11 (Segmentation fault)");
}

TEST(Isolation, AHangIsStoppedAtTheLimit) {
  const auto started = std::chrono::steady_clock::now();
  // exec makes the sleep the child itself, leaving no shell in between.
  const Verdict v = runShell("echo 'line 3' >&3; exec sleep 30", 300ms);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.line, 3);
  EXPECT_EQ(v.message, "expected an end within 300 ms, got none (stopped)");
}

TEST(Isolation, EndingBadlyAfterAPassFailsTheScenario) {
  // No line was reported, so the report names the file without a number.
  const Verdict silent = runShell("exit 3");
  EXPECT_EQ(silent.message, "expected the scenario to run to its end, got exit status 3");
  EXPECT_EQ(reportLine("b.scn", silent),
            "FAIL b.scn: expected the scenario to run to its end, got exit status 3");

  const Verdict crashOnExit = runShell("echo pass >&3; kill -ABRT $$");
  EXPECT_FALSE(crashOnExit.passed);
  EXPECT_EQ(crashOnExit.message,
            "expected a clean end after the last line, got signal 6 (Aborted)");

  // Closing descriptor 3 ends the reports but not the process, so the limit must still apply.
  const Verdict lingering = runShell("echo pass >&3; exec 3>&-; exec sleep 30", 300ms);
  EXPECT_EQ(lingering.message, "expected an end within 300 ms, got none (stopped)");
}

TEST(Isolation, TheChildsOutputStaysOffTheReport) {
  testing::internal::CaptureStdout();
  const Verdict v = runShell("echo noise; echo pass >&3");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(v.passed);
}

}  // namespace
}  // namespace kelvo::scenario
