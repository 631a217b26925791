#pragma once

// Level 5 and 10: a seeded random walk over the tool window's members in
// every order a host may call them, checked against what a host relies on:
// nothing crashes, isOpen tells the truth, a valid call succeeds, an invalid
// window state fails and changes nothing. The long walk also holds the heap
// flat.

#include "host/validator/check.h"

namespace kelvo::validator {

// The walk's length at level 5, and the long walk's at level 10.
inline constexpr int walkSteps = 400;
inline constexpr int longWalkSteps = 20000;

void checkWindowWalk(const CheckContext& context);
void checkLongWalk(const CheckContext& context);

}  // namespace kelvo::validator
