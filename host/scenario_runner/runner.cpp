#include "host/scenario_runner/runner.h"

#include <iostream>

#include "host/scenario_runner/child_run.h"

namespace kelvo::scenario {

int runFiles(const std::vector<std::string>& files, const Options& options) {
  int passed = 0;
  int failed = 0;
  for (const std::string& file : files) {
    const Verdict verdict = runChild({file, std::nullopt}, options);
    ++(verdict.passed ? passed : failed);
    std::cout << reportLine(file, verdict) << std::endl;
  }
  std::cout << closingLine(passed, failed) << std::endl;
  return failed == 0 ? 0 : 1;
}

}  // namespace kelvo::scenario
