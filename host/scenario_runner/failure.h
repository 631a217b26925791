#pragma once

// A statement that does not hold ends its scenario: the runner throws this
// and the scenario fails at that line with "expected ..., got ...".

#include <string>

namespace kelvo::scenario {

struct Failure {
  std::string expected;
  std::string got;

  std::string message() const { return "expected " + expected + ", got " + got; }
};

[[noreturn]] inline void fail(const std::string& expected, const std::string& got) {
  throw Failure{expected, got};
}

}  // namespace kelvo::scenario
