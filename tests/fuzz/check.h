#pragma once

// What a fuzz target asserts about a result: a property that does not hold
// ends the process with its message and the text it was about, which both
// the replay driver and the fuzzing engine report as a failing input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kelvo::fuzz {

inline void require(bool holds, const char* what, std::string_view about = {}) {
  if (holds) return;
  std::fprintf(stderr, "fuzz target: %s: \"%.*s\"\n", what, static_cast<int>(about.size()),
               about.data());
  std::abort();
}

}  // namespace kelvo::fuzz
