#pragma once

// Level 7: every call the module makes into the host while the host drives
// it through its life (load, Init, Enable, the tool window, every
// subscribed message, the project hooks, Disable, Term, the end) fails
// once, each in a run of its own, judged as the scenario runner's fault
// sweep judges a run (scenario_runner/fault_probe.h): nothing crashes or
// hangs, the error reaches the host or a box, the failed call's handler
// makes no host call after it, and the module goes on answering.

#include "host/validator/check.h"

namespace kelvo::validator {

void checkFaultSweep(const CheckContext& context);

}  // namespace kelvo::validator
