#pragma once

// A statement that does not hold ends its scenario: the runner throws this
// with "expected ..., got ..." and the scenario fails at that line.

#include <string>

namespace kelvo::scenario {

struct Failure {
  std::string message;
};

[[noreturn]] inline void fail(const std::string& expected, const std::string& got) {
  throw Failure{"expected " + expected + ", got " + got};
}

}  // namespace kelvo::scenario
