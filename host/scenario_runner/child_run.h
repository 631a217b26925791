#pragma once

// How the runner starts a scenario's process: a fork of the runner that
// runs the one file and, in a fault sweep, makes one call of the plug-in
// into the host fail.

#include <cstddef>
#include <optional>
#include <string>

#include "host/scenario_runner/progress.h"
#include "host/scenario_runner/runner.h"
#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

struct ChildRun {
  std::string file;
  // In a fault sweep's run: the call that fails (from 1), or 0 for the run
  // that counts the calls.
  std::optional<std::size_t> failingCall;
};

// Runs the scenario's process and answers its verdict; a file that is no
// readable scenario fails unread.
Verdict runChild(const ChildRun& run, const Options& options, ProgressReader* progress = nullptr);

}  // namespace kelvo::scenario
