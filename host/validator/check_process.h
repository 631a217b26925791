#pragma once

// One check, or one run of the fault sweep, in a process of its own with a
// time limit: a fork made by the scenario runner's isolation
// (scenario_runner/isolation.h), so a module that crashes or hangs fails
// only that check. The child tells its verdict on the progress channel; a
// child that crashed or was stopped is reported with the step it had noted
// on the board.

#include <chrono>
#include <functional>
#include <string>

#include "host/scenario_runner/progress.h"
#include "host/validator/step_board.h"

namespace kelvo::validator {

struct Outcome {
  bool passed = true;
  std::string saw;  // what the check saw when it failed
};

// `body` runs in the child; it passes by returning, and fails by throwing
// CheckFailure (what it saw), com::Error (a call that failed, named with the
// step) or anything else. The caller must have a single thread.
Outcome runInProcess(const std::function<void()>& body, std::chrono::milliseconds limit,
                     StepBoard& board, scenario::ProgressReader* progress = nullptr);

// Fails the check whose process calls it at once, without unwinding: for a
// check whose host holds an object that can no longer be let go safely (one
// the module deleted under it), which the host's end would release again.
[[noreturn]] void failAtOnce(const std::string& saw);

}  // namespace kelvo::validator
