#pragma once

// A run never writes over what it reads: an output the command line names
// (--junit, --record, --screenshots) that is one of the run's inputs (a
// scenario, a module, the rig, the registry, the module to validate or to
// register) is refused before the run starts.

#include "host/program/command_line.h"

namespace kelvo::host {

// Fails with std::invalid_argument naming both options and the file when
// an output names an input, by its text, its absolute spelling or the file
// it reaches (another spelling, a symbolic or hard link).
void refuseOutputsOverInputs(const CommandLine& line);

}  // namespace kelvo::host
