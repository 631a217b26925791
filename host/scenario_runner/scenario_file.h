#pragma once

// Reading a scenario file, by the runner before it starts the file's process
// (a fork, which runs the text read): only a regular file (a FIFO would
// block, /dev/zero never end, a folder fail half way) of at most 4 MiB, as
// for a rig.

#include <cstddef>
#include <string>

#include "platform/com/error.h"

namespace kelvo::scenario {

inline constexpr std::size_t maxScenarioFileBytes = 4 * 1024 * 1024;

// The file's text; fails with com::Error naming the file and the reason.
std::string readScenarioFile(const std::string& file);

// What is wrong with the file, for a report line that names it already:
// "No such file or directory", "not a file", "larger than 4 MiB, ...".
std::string readProblem(const std::string& file, const com::Error& error);

}  // namespace kelvo::scenario
