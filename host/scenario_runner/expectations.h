#pragma once

// Checks an expectation against the scenario's state and the plug-in's
// windows. One that does not hold throws Failure and leaves the state as it
// was; one that holds marks the boxes and calls it checked.

#include "host/scenario_runner/run_state.h"
#include "host/scenario_runner/script.h"

namespace kelvo::scenario {

void check(const Expectation& expectation, RunState& state);

}  // namespace kelvo::scenario
