#pragma once

// Level 5 and 10: the module loaded, initialised, terminated and unloaded
// over and over, and storms of every message it subscribed to with its
// tool window shown; the heap and the module's life stay flat.

#include "host/validator/check.h"

namespace kelvo::validator {

// Load / Init / Term / unload cycles at level 5.
inline constexpr int loadCycles = 100;
// Rounds of the storm at level 10: each round sends every subscribed code
// once with arguments of its own, straight after the other, as fast as the
// plug-in answers.
inline constexpr int stormRounds = 20000;

void checkLoadCycles(const CheckContext& context);
void checkMessageStorm(const CheckContext& context);

}  // namespace kelvo::validator
