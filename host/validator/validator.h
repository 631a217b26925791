#pragma once

// `kelvo-host --headless --validate MODULE`: the catalogue of checks
// (check.h) against any module that speaks the host's entry points, each
// check in a process of its own with a time limit, one report line per
// check, then "N passed, N failed" (", N skipped").

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::validator {

struct ValidationOptions {
  std::string module;
  int strictness = 5;  // 1..10: the checks of this level and below run
  std::uint32_t seed = 0;
  std::optional<std::string> junit;                           // a JUnit XML report is written there
  std::chrono::milliseconds limit{std::chrono::seconds(60)};  // per check
};

inline constexpr int lowestStrictness = 1;
inline constexpr int highestStrictness = 10;

// Prints the report on standard output and answers the exit status: 0 when
// every check that ran passed, 1 when one failed, 2 when the JUnit report
// could not be written. The caller must have a single thread and no
// application object: each check's process is a fork of it.
int runValidation(const ValidationOptions& options);

}  // namespace kelvo::validator
