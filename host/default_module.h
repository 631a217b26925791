#pragma once

// The plug-in a run loads when nothing names one.

#include <string>

namespace kelvo::host {

// KelvoTest.so beside the running program (the build folder), else in the
// private library folder of an installed program (KELVO_MODULEDIR_FROM_PROGRAM,
// relative to the program's folder). Fails with com::Error naming both places
// when neither holds it.
std::string defaultModulePath();

}  // namespace kelvo::host
