/*
 * These tests hand small lambdas to runIsolated, which runs each in a child process, and check the
 * Verdict that comes back. A child speaks through the progress page, by starting(line) and
 * finished(verdict); what it does not say there, such as a signal, an exit status, a hang or a
 * process left behind, has to show in the verdict's message. The expectations are checked in the
 * runner, since a failure noted in the child's memory would be lost with it. The runner must have
 * a single thread when it starts a child.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "host/scenario_runner/isolation.h"
#include "host/scenario_runner/process_bounds.h"

namespace kelvo::scenario {
namespace {

using namespace std::chrono_literals;

// What a child tells on the progress page.
void starting(int line) {
  ProgressWriter::child().starting(line);
}
void finished(const Verdict& verdict) {
  ProgressWriter::child().finished(verdict);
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
        starting(1);
        finished(Verdict::pass());
        return 0;
      },
      10s);
  EXPECT_TRUE(pass.passed);

  const Verdict fail = runIsolated(
      [] {
        starting(4);
        finished(Verdict::fail(4, "expected 1, got 2\nmore"));
        // Status 1 after a fail verdict counts as a regular end, so the message stays the
        // scenario's own.
        return 1;
      },
      10s);
  EXPECT_FALSE(fail.passed);
  EXPECT_EQ(fail.line, 4);
  EXPECT_EQ(fail.message, "expected 1, got 2\nmore");
  // The line break came through the page unchanged; reportLine writes it as a backslash and an n,
  // which keeps a failure on one line.
  EXPECT_EQ(reportLine("a.scn", fail), "FAIL a.scn:4: expected 1, got 2\\nmore");
}

TEST(Isolation, ACrashFailsAtTheLineThatWasRunningWithTheSignal) {
  const Verdict v = runIsolated(
      [] {
        starting(2);
        starting(7);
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
        starting(3);
        ::sleep(30);
        return 0;
      },
      300ms);
  // The child would sleep for 30 s, so an end within 10 s shows that the limit stopped it, with
  // room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.line, 3);
  EXPECT_EQ(v.message, "expected an end within 300 ms, got none (stopped)");
}

TEST(Isolation, EndingBadlyAfterAPassFailsTheScenario) {
  // With neither starting nor finished there is no line to name: the report has the file alone,
  // and the exit status is all there is to tell.
  const Verdict silent = runIsolated([] { return 3; }, 10s);
  EXPECT_EQ(silent.message, "expected the scenario to run to its end, got exit status 3");
  EXPECT_EQ(reportLine("b.scn", silent),
            "FAIL b.scn: expected the scenario to run to its end, got exit status 3");

  const Verdict crashOnExit = runIsolated(
      [] {
        // The pass is on the page before the signal comes. It still does not count, because a pass
        // needs a clean exit after it.
        finished(Verdict::pass());
        die(SIGABRT);
        return 0;
      },
      10s);
  EXPECT_FALSE(crashOnExit.passed);
  EXPECT_EQ(crashOnExit.message,
            "expected a clean end after the last line, got signal 6 (Aborted)");

  const Verdict lingering = runIsolated(
      [] {
        finished(Verdict::pass());
        ::sleep(30);
        return 0;
      },
      300ms);
  // The limit runs until the child has exited, so sleeping on after a pass gets the same message
  // as a hang.
  EXPECT_EQ(lingering.message, "expected an end within 300 ms, got none (stopped)");
}

TEST(Isolation, TheChildsOutputStaysOffTheReportAndTheRunnersGoesOutOnce) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::cout << "report so far ";  // not yet sent when the child starts
  const Verdict v = runIsolated(
      [] {
        std::cout << "noise" << std::endl;
        finished(Verdict::pass());
        return 0;
      },
      10s);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(v.passed);
  // The child starts with its own copy of the buffered text, and its std::endl flushes it. If that
  // copy reached stdout, the report would hold the words twice.
  EXPECT_EQ(out, "report so far ");
  EXPECT_EQ(err, "noise\n");
}

TEST(Isolation, AnExceptionEndsTheChildAndNotTheRunner) {
  testing::internal::CaptureStderr();
  const Verdict v = runIsolated(
      []() -> int {
        starting(5);
        // The exception has to end inside the child, as a line on stderr and status 70. If it
        // unwound further, a second copy of the test program would go on running.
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
        // SIGTERM must be back at its default, not at the runner's handling. SIGINT stays ignored,
        // as an ignored signal also does across fork and exec.
        finished(term.sa_handler == SIG_DFL && interrupt.sa_handler == SIG_IGN
                     ? Verdict::pass()
                     : Verdict::fail(0, "handlers"));
        return 0;
      },
      10s);
  // The handler belongs to the whole test process, so it is put back for the tests that follow.
  std::signal(SIGINT, previous);
  EXPECT_TRUE(v.passed) << v.message;
}

TEST(Isolation, ARunnerWithASecondThreadStartsNoChild) {
  std::promise<void> release;
  // This thread waits for set_value, so it is certain to be alive while runIsolated counts: the
  // main thread and this one make 2.
  std::thread other([done = release.get_future()] { done.wait(); });
  const Verdict v = runIsolated(
      [] {
        finished(Verdict::pass());
        return 0;
      },
      10s);
  release.set_value();
  other.join();
  EXPECT_FALSE(v.passed);
  EXPECT_EQ(v.message, "expected a runner of one thread, got 2 threads");
}

// This process's children, as /proc tells them.
std::set<pid_t> children() {
  // Linux lists children per thread, so the lists of all tasks are joined. A set lets two
  // snapshots be compared whatever the order.
  std::set<pid_t> all;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream list(task.path() / "children");
    for (pid_t pid = 0; list >> pid;) all.insert(pid);
  }
  return all;
}

// What the plug-in in a child may do to the channel: write a verdict on
// every descriptor, or scribble over every page it shares with anything.
TEST(Isolation, AVerdictTheChildDidNotWriteThroughTheChannelIsNone) {
  const Verdict forged = runIsolated(
      [] {
        // A pipe without a reader would otherwise kill the child at its first write; this way it
        // tries every descriptor from 3 to 255 and a failed write is passed over.
        std::signal(SIGPIPE, SIG_IGN);
        for (int fd = 3; fd < 256; ++fd) {
          for (const char* text : {"pass\n", "line 1\npass\n", "0 pass\n"}) {
            (void)!::write(fd, text, std::strlen(text));
          }
        }
        ::_exit(0);
        return 0;
      },
      10s);
  EXPECT_FALSE(forged.passed);
  EXPECT_EQ(forged.message, "expected the scenario to run to its end, got exit status 0");

  const Verdict scribbled = runIsolated(
      [] {
        // A valid verdict goes first, so the runner must notice the damage and not just find an
        // empty page.
        finished(Verdict::fail(1, "the real verdict"));
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
          // In the maps file s marks a shared mapping. Private ones show p, and writing to them
          // would not reach the runner.
          if (line.find(" rw-s ") == std::string::npos) continue;
          std::uintptr_t from = 0, to = 0;
          // The line opens with the range in hex, its end excluded: 1000-3000 gives a length of
          // 0x2000 bytes.
          std::sscanf(line.c_str(), "%lx-%lx", &from, &to);
          std::memset(reinterpret_cast<void*>(from), 1, to - from);
        }
        return 0;
      },
      10s);
  EXPECT_FALSE(scribbled.passed);
  EXPECT_EQ(scribbled.message, "expected the scenario's progress, got its page written over");
}

// Processes the child starts and leaves behind, also outside its process
// group and session, end with the run, which then fails.
TEST(Isolation, ProcessesLeftBehindEndWithTheRun) {
  struct Case {
    const char* name;
    bool doubleFork;  // the one left is a grandchild whose parent ended
  };
  for (const Case c : {Case{"a child in a session of its own", false},
                       Case{"a grandchild handed to the runner", true}}) {
    SCOPED_TRACE(c.name);
    // Shared memory carries the pid back to the runner. Ordinary memory would be copied at the
    // fork, and the runner would still read 0.
    auto* left = static_cast<pid_t*>(
        ::mmap(nullptr, sizeof(pid_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(left, MAP_FAILED);
    *left = 0;
    const std::set<pid_t> before = children();
    const Verdict v = runIsolated(
        [&] {
          if (::fork() == 0) {
            ::setsid();
            // fork returns nonzero in the parent, which ends here and orphans the grandchild that
            // goes on. Without doubleFork the second fork is never tried.
            if (c.doubleFork && ::fork() != 0) ::_exit(0);
            *left = ::getpid();
            ::sleep(30);
            ::_exit(0);
          }
          while (*left == 0) ::usleep(1000);
          finished(Verdict::pass());
          return 0;
        },
        10s);
    EXPECT_EQ(v.message,
              "expected no process left once the scenario ended, got 1 (ended by the runner)");
    ASSERT_NE(*left, 0);
    // Signal 0 sends nothing and just asks whether the pid exists. ESRCH means that the process is
    // gone and reaped too, as a zombie would still be found.
    EXPECT_EQ(::kill(*left, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(children(), before);
    ::munmap(left, sizeof(pid_t));
  }
}

// A run that forks without end, or takes memory without end, is stopped at
// its bound and fails naming it, with nothing of it left.
TEST(Isolation, ARunIsStoppedAtItsBounds) {
  // Without bounds the endless fork and malloc below would strain the whole machine, so the test
  // is skipped with the reason.
  if (const ProcessBounds probe; probe.unbounded()) GTEST_SKIP() << *probe.unbounded();
  const std::set<pid_t> before = children();
  const Verdict forks = runIsolated(
      [] {
        // Every copy forks again, so the number doubles each round and reaches 256 after about
        // eight.
        for (;;) ::fork();
        return 0;
      },
      20s);
  EXPECT_EQ(forks.message,
            "expected the scenario to keep to its bound of 256 processes and threads, got more "
            "(stopped)");
  EXPECT_EQ(children(), before);

  const Verdict eats = runIsolated(
      [] {
        for (;;) {
          constexpr std::size_t step = std::size_t{64} << 20;
          auto* block = static_cast<char*>(std::malloc(step));
          // A null block is tried again, so that the child does not end by itself before the bound
          // stops it.
          if (!block) continue;
          // Writing to the block makes the kernel back it with real memory; malloc alone may just
          // reserve addresses.
          std::memset(block, 1, step);
        }
        return 0;
      },
      60s);
  EXPECT_EQ(eats.message, "expected the scenario to keep to its memory bound of " +
                              std::to_string(runMemoryBound() >> 20) + " MiB, got more (stopped)");
}

}  // namespace
}  // namespace kelvo::scenario
