#pragma once

// Input as a user gives it, through Qt's own events, so that every handler
// the real action runs is run; each returns when the handlers are done.
// Input that no user could give (to a hidden window, a hidden or disabled
// control, a list entry that does not exist) fails.

#include "host/scenario_runner/script.h"

namespace kelvo::scenario {

void click(const Click& input);
void press(const Press& input);
void pick(const Pick& input);
void type(const Type& input);
void close(const Close& input);
void edit(const Edit& input);

}  // namespace kelvo::scenario
