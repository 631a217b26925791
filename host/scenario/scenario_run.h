#pragma once

// One scenario run in this process, as its own process does it: the file
// read and parsed whole, then each statement in order against a fresh
// session, with progress on the channel to the runner (progress.h).

#include <string>

#include "host/scenario/progress.h"
#include "host/scenario/runner.h"
#include "host/scenario/verdict.h"

namespace kelvo::scenario {

Verdict runScenario(const std::string& file, const Options& options,
                    const ProgressWriter& progress);

// runScenario with the progress channel the runner handed this process;
// answers the process's exit status (0 when the scenario passed).
int runScenarioHere(const std::string& file, const Options& options);

}  // namespace kelvo::scenario
