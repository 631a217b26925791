#pragma once

// Runs one scenario in a child process, so that a plug-in that crashes or
// hangs fails only that scenario. The child gets the progress channel as
// file descriptor 3 (progress.h) and its standard output goes to the
// runner's standard error, which keeps the runner's report clean.

#include <chrono>
#include <string>
#include <vector>

#include "host/scenario/progress.h"
#include "host/scenario/verdict.h"

namespace kelvo::scenario {

struct ChildCommand {
  std::string program;                        // a path, executed as it stands
  std::vector<std::string> argv;              // argv[0] included
  std::vector<std::string> extraEnvironment;  // "NAME=value", added to the runner's own
};

// The child's verdict; a child that ends without one, ends badly after one,
// or is still running at the limit (and is then killed) fails at the last
// line it had started. The child's progress is read into `progress` when
// one is given.
Verdict runIsolated(const ChildCommand& command, std::chrono::milliseconds limit,
                    ProgressReader* progress = nullptr);

}  // namespace kelvo::scenario
