#pragma once

// The guided tour behind `kelvo-host --tour`: the scenario tour.scn (built
// into the program) run in this process against a host with the main
// window shown, boxes printed as they come.

#include "host/program/command_line.h"

namespace kelvo::host {

// Answers the exit status: 0 when every step held.
int runTour(const CommandLine& line);

}  // namespace kelvo::host
