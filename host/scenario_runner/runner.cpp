/*
 * Runs the scenario files one after another, each through runChild, and feeds each verdict to the
 * counters, the printed lines and the JUnit report.
 */
#include "host/scenario_runner/runner.h"

#include <chrono>
#include <iostream>

#include "host/scenario_runner/child_run.h"
#include "host/scenario_runner/junit_report.h"

namespace kelvo::scenario {

int runFiles(const std::vector<std::string>& files, const Options& options) {
  int passed = 0;
  int failed = 0;
  JUnitReport junit;
  junit.beginSuite("kelvo-host --script");
  for (const std::string& file : files) {
    const auto start = std::chrono::steady_clock::now();
    const Verdict verdict = runChild({file, std::nullopt}, options);
    junit.add(file, file, verdict, std::chrono::steady_clock::now() - start);
    // The conditional names the counter itself, not a copy, so the increment reaches it.
    ++(verdict.passed ? passed : failed);
    // The flush matters: the next file's process is forked from this one and would inherit text
    // still buffered.
    std::cout << reportLine(file, verdict) << std::endl;
  }
  std::cout << closingLine(passed, failed) << std::endl;
  return writeJUnitReport(junit, options.junit, failed == 0 ? 0 : 1);
}

}  // namespace kelvo::scenario
