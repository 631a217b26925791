#pragma once

// The fault sweep behind `kelvo-host --headless --fault-sweep FILE...`:
// every call of the plug-in into the host that a scenario makes, made to
// fail once, each in a run of its own.

#include <string>
#include <vector>

#include "host/scenario_runner/runner.h"

namespace kelvo::scenario {

// For each file, a first run counts the plug-in's calls into the host (and
// must pass as a scenario does); then one run per call k, in a process of
// its own like any scenario, in which exactly call k fails with a host
// error. A run passes when nothing crashes or hangs, the error reached the
// user or the host, the handler that made the failing call made no further
// host call, and the statements after it still ran (what they expect is
// not held against the run). Prints a line per failing call naming it and
// the scenario line that made it, a line per file, then "N passed, N
// failed" over the calls. Answers 0 when none failed, else 1.
int runFaultSweep(const std::vector<std::string>& files, const Options& options);

}  // namespace kelvo::scenario
