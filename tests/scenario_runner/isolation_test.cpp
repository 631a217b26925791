#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "host/scenario_runner/isolation.h"

namespace kelvo::scenario {
namespace {

using namespace std::chrono_literals;

// What a child says on the progress channel.
void say(std::string_view text) {
  ASSERT_EQ(::write(progressFd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Ends the child by `signal` as its default action does, whatever handler a
// sanitizer has put there.
void die(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

TEST(Isolation, TheChildsVerdictIsTheScenariosVerdict) {
  const Verdict pass = runIsolated(
      [] {
        say("line 1\npass\n");
        return 0;
      },
      10s);
  EXPECT_TRUE(pass.passed);

  const Verdict fail = runIsolated(
      [] {
        say("line 4\nfail 4 expected 1, got 2\\nmore\n");
        return 1;
      },
      10s);
  EXPECT_FALSE(fail.passed);
  EXPECT_EQ(fail.line, 4);
  EXPECT_EQ(fail.message, "expected 1, got 2\nmore");
  EXPECT_EQ(reportLine("a.scn", fail), "FAIL a.scn:4: expected 1, got 2\\nmore");
}

TEST(Isolation, ACrashFailsAtTheLineThatWasRunningWithTheSignal) {
  const Verdict v = runIsolated(
      [] {
        say("line 2\nline 7\n");
        die(SIGSEGV);
        return 0;
      },
      10s);
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.line, 7);
  EXPECT_EQ(v.message,
            "expected the scenario to run to its end, got signal 11 (Segmentation fault)");
}

TEST(Isolation, AHangIsStoppedAtTheLimit) {
  const auto started = std::chrono::steady_clock::now();
  const Verdict v = runIsolated(
      [] {
        say("line 3\n");
        ::sleep(30);
        return 0;
      },
      300ms);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.line, 3);
  EXPECT_EQ(v.message, "expected an end within 300 ms, got none (stopped)");
}

TEST(Isolation, EndingBadlyAfterAPassFailsTheScenario) {
  const Verdict silent = runIsolated([] { return 3; }, 10s);
  EXPECT_EQ(silent.message, "expected the scenario to run to its end, got exit status 3");
  EXPECT_EQ(reportLine("b.scn", silent),
            "FAIL b.scn: expected the scenario to run to its end, got exit status 3");

  const Verdict crashOnExit = runIsolated(
      [] {
        say("pass\n");
        die(SIGABRT);
        return 0;
      },
      10s);
  EXPECT_FALSE(crashOnExit.passed);
  EXPECT_EQ(crashOnExit.message,
            "expected a clean end after the last line, got signal 6 (Aborted)");

  const Verdict lingering = runIsolated(
      [] {
        say("pass\n");
        ::close(progressFd);
        ::sleep(30);
        return 0;
      },
      300ms);
  EXPECT_EQ(lingering.message, "expected an end within 300 ms, got none (stopped)");
}

TEST(Isolation, TheChildsOutputStaysOffTheReportAndTheRunnersGoesOutOnce) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::cout << "report so far ";  // not yet sent when the child starts
  const Verdict v = runIsolated(
      [] {
        std::cout << "noise" << std::endl;
        say("pass\n");
        return 0;
      },
      10s);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(v.passed);
  EXPECT_EQ(out, "report so far ");
  EXPECT_EQ(err, "noise\n");
}

TEST(Isolation, AnExceptionEndsTheChildAndNotTheRunner) {
  testing::internal::CaptureStderr();
  const Verdict v = runIsolated(
      []() -> int {
        say("line 5\n");
        throw std::runtime_error("no host");
      },
      10s);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kelvo-host: the scenario's process failed: no host\n");
  EXPECT_EQ(v.line, 5);
  EXPECT_EQ(v.message, "expected the scenario to run to its end, got exit status 70");
}

TEST(Isolation, TheChildTakesTheSignalsAsAFreshProgramWould) {
  // The runner was told to ignore SIGINT (as a background job is); SIGTERM
  // it passes on while a child runs.
  const auto previous = std::signal(SIGINT, SIG_IGN);
  const Verdict v = runIsolated(
      [] {
        struct sigaction term {};
        struct sigaction interrupt {};
        ::sigaction(SIGTERM, nullptr, &term);
        ::sigaction(SIGINT, nullptr, &interrupt);
        say(term.sa_handler == SIG_DFL && interrupt.sa_handler == SIG_IGN ? "pass\n"
                                                                          : "fail 0 handlers\n");
        return 0;
      },
      10s);
  std::signal(SIGINT, previous);
  EXPECT_TRUE(v.passed) << v.message;
}

TEST(Isolation, ARunnerWithASecondThreadStartsNoChild) {
  std::promise<void> release;
  std::thread other([done = release.get_future()] { done.wait(); });
  const Verdict v = runIsolated(
      [] {
        say("pass\n");
        return 0;
      },
      10s);
  release.set_value();
  other.join();
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.message, "expected a runner of one thread, got 2 threads");
}

}  // namespace
}  // namespace kelvo::scenario
