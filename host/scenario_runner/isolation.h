#pragma once

// Runs one scenario in a child process, so that a plug-in that crashes or
// hangs fails only that scenario. The child is a fork of the runner, which
// has started no toolkit, so it begins as a fresh program would, without
// loading the program again. It tells its progress on a page shared with
// the runner alone (progress.h), and its standard output goes to the
// runner's standard error, which keeps the runner's report clean. The run
// is bounded (process_bounds.h) where the machine allows, and ends with
// every process it started: the runner is the subreaper of the run's
// processes, so none escapes by leaving its process group or session, and
// what is left when the child has ended is ended and counted.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "host/scenario_runner/progress.h"
#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

// What the child does: it answers the child's exit status. It runs in the
// forked process, whose standard output is by then the runner's standard
// error; an exception it lets out ends the child with status 70.
using ChildBody = std::function<int()>;

// How a child ended, as the runner saw it.
struct ChildEnd {
  enum class How {
    NotStarted,   // the runner had more than one thread
    Ended,        // with `status`
    Stopped,      // still running at the limit, then killed
    PassedBound,  // killed or stopped past `passedBound`
    Watched,      // stopped for what the watch told (`watched`)
  };
  How how = How::Ended;
  int status = 0;                          // the wait status, when it ended
  int threads = 1;                         // the runner's threads, when it started none
  std::optional<std::string> passedBound;  // "its bound of 256 processes and threads"
  std::optional<std::string> watched;
  // The processes of the run still running once the child had ended (or
  // was killed), which the runner then ended.
  std::size_t leftBehind = 0;
  // Why the run had no bounds (process_bounds.h), where it had none.
  std::optional<std::string> unbounded;
  ProgressReader progress;

  // "signal 11 (Segmentation fault)", "exit status 3".
  std::string statusText() const;
};

// What the runner asks every 20 ms while the child runs: a reason to stop
// it, or none.
using ChildWatch = std::function<std::optional<std::string>()>;

// Runs `body` in a child and answers how it ended. The caller must have a
// single thread.
ChildEnd runChildProcess(const ChildBody& body, std::chrono::milliseconds limit,
                         const ChildWatch& watch = {});

// "3 s", "300 ms".
std::string limitText(std::chrono::milliseconds limit);

// Runs `body` in a child and answers the child's verdict; a child that ends
// without one, ends badly after one, or is still running at the limit (and
// is then killed) fails at the last line it had started; so does one past
// a bound, one whose progress page was written over, and one that passed
// but left a process running. The child's
// progress is read into `progress` when one is given. The runner must have
// a single thread: a fork copies only the calling one, and a lock another
// thread held would stay held in the child; a runner with more fails the
// scenario unrun.
Verdict runIsolated(const ChildBody& body, std::chrono::milliseconds limit,
                    ProgressReader* progress = nullptr);

}  // namespace kelvo::scenario
