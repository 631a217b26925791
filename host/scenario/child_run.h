#pragma once

// How the runner starts a scenario's process, and how that process knows it
// is one: this same executable, started again with the same arguments, is
// told through the environment which file it runs and, in a fault sweep,
// which call of the plug-in into the host it makes fail.

#include <cstddef>
#include <optional>
#include <string>

#include "host/scenario/isolation.h"
#include "host/scenario/progress.h"
#include "host/scenario/runner.h"
#include "host/scenario/verdict.h"

namespace kelvo::scenario {

struct ChildRun {
  std::string file;
  // In a fault sweep's run: the call that fails (from 1), or 0 for the run
  // that counts the calls.
  std::optional<std::size_t> failingCall;
};

// This process's scenario when its runner is the parent process.
std::optional<ChildRun> childRun();
// The same, and the variables removed either way, so processes the plug-in
// starts are no scenarios of their own.
std::optional<ChildRun> takeChildRun();

// This executable with this process's command line.
ChildCommand thisProgram();

// Runs the scenario's process and answers its verdict; a file that is no
// readable scenario fails unread.
Verdict runChild(const ChildCommand& program, const ChildRun& run, const Options& options,
                 ProgressReader* progress = nullptr);

}  // namespace kelvo::scenario
