#pragma once

// Runs one scenario in a child process, so that a plug-in that crashes or
// hangs fails only that scenario. The child is a fork of the runner, which
// has started no toolkit, so it begins as a fresh program would, without
// loading the program again. It gets the progress channel as file
// descriptor 3 (progress.h) and its standard output goes to the runner's
// standard error, which keeps the runner's report clean.

#include <chrono>
#include <functional>

#include "host/scenario_runner/progress.h"
#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

// What the child does: it answers the child's exit status. It runs in the
// forked process, whose standard output is by then the runner's standard
// error; an exception it lets out ends the child with status 70.
using ChildBody = std::function<int()>;

// Runs `body` in a child and answers the child's verdict; a child that ends
// without one, ends badly after one, or is still running at the limit (and
// is then killed) fails at the last line it had started. The child's
// progress is read into `progress` when one is given. The runner must have
// a single thread: a fork copies only the calling one, and a lock another
// thread held would stay held in the child; a runner with more fails the
// scenario unrun.
Verdict runIsolated(const ChildBody& body, std::chrono::milliseconds limit,
                    ProgressReader* progress = nullptr);

}  // namespace kelvo::scenario
