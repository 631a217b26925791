#pragma once

// The validator's report as JUnit XML, one test case per check, for CI
// systems that show test results.

#include <string>
#include <vector>

namespace kelvo::validator {

struct CheckResult {
  enum class Kind { Passed, Failed, Skipped };
  std::string name;
  int level = 1;
  Kind kind = Kind::Passed;
  std::string text;  // what a failed check saw, why one was skipped
  double seconds = 0;
};

std::string junitXml(const std::string& module, const std::vector<CheckResult>& results);

// Replaces the file with the text, whole or not at all; fails with
// com::WriteFailure naming it and the reason.
void writeReport(const std::string& file, const std::string& text);

}  // namespace kelvo::validator
