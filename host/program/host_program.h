#pragma once

// The kelvo-host program: registering, inspecting, running or running
// scenarios, as the command line asks. Answers the exit status: 0 when
// everything went well, 1 when a module failed to register, load or
// initialise or the registry to load from could not be read (the rest still
// ran), 2 for a rig file or a registry to register into that cannot be used;
// a scenario run answers as the scenario runner does.

#include "host/program/command_line.h"

namespace kelvo::host {

// Needs the application object; runs its event loop for a plain run.
int runHostProgram(const CommandLine& line);

}  // namespace kelvo::host
