/*
 * Runs the catalogue's checks one after another and prints a line for each as it ends. run first
 * asks skipReason, then hands the check to runInProcess and turns the outcome into a CheckResult.
 * The kinds so far are kept by name in done, from which a later check learns that one it needs did
 * not pass. The gathered results give the closing counts, the JUnit report and the exit status.
 */
#include "host/validator/validator.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

#include "host/validator/check.h"
#include "host/validator/check_process.h"
#include "host/validator/junit_report.h"
#include "host/validator/step_board.h"

namespace kelvo::validator {

namespace {

using Clock = std::chrono::steady_clock;
using Kind = CheckResult::Kind;

// Why the check cannot run: above the strictness, or a check it needs did
// not pass. Empty when it runs.
std::string skipReason(const Check& check, int strictness,
                       const std::map<std::string, Kind>& done) {
  if (check.level > strictness) {
    return "level " + std::to_string(check.level) + ", above strictness " +
           std::to_string(strictness);
  }
  for (const char* need : check.needs) {
    const auto it = done.find(need);
    // A need that is not in done has not had its turn and holds nothing back, so the catalogue
    // must list a check after those it needs. A skipped need counts as not passed: one failure
    // skips the checks that need it, and then those that need them.
    if (it == done.end() || it->second == Kind::Passed) continue;
    return std::string("needs ") + need + ", which " +
           (it->second == Kind::Failed ? "failed" : "was skipped");
  }
  return {};
}

CheckResult run(const Check& check, const ValidationOptions& options, const std::string& module,
                StepBoard& board, const std::map<std::string, Kind>& done) {
  CheckResult result{check.name, check.level, Kind::Passed, {}, 0};
  if (std::string why = skipReason(check, options.strictness, done); !why.empty()) {
    result.kind = Kind::Skipped;
    result.text = std::move(why);
    return result;
  }
  const CheckContext context(module, options.seed, options.limit, board);
  // The time covers starting the process and waiting for its end, not just the check's own work.
  const Clock::time_point start = Clock::now();
  const Outcome outcome = runInProcess([&] { check.run(context); }, options.limit, board);
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!outcome.passed) {
    result.kind = Kind::Failed;
    result.text = outcome.saw;
  }
  return result;
}

std::string reportLine(const Check& check, const CheckResult& result) {
  switch (result.kind) {
    case Kind::Passed:
      return std::string("PASS ") + check.name + ": " + check.what;
    case Kind::Failed:
      return std::string("FAIL ") + check.name + ": " + result.text;
    case Kind::Skipped:
      return std::string("SKIP ") + check.name + ": " + result.text;
  }
  return {};
}

}  // namespace

int runValidation(const ValidationOptions& options) {
  // An absolute path holds a slash, so dlopen takes it as a file and does not search the library
  // paths.
  const std::string module = std::filesystem::absolute(options.module).lexically_normal().string();
  // endl flushes before the first fork: text left in the buffer would be copied into the child and
  // could come out twice.
  std::cout << "validating " << module << " at strictness " << options.strictness << ", seed "
            << options.seed << std::endl;
  StepBoard board;
  std::vector<CheckResult> results;
  std::map<std::string, Kind> done;
  for (const Check& check : catalogue()) {
    results.push_back(run(check, options, module, board, done));
    done[check.name] = results.back().kind;
    std::cout << reportLine(check, results.back()) << std::endl;
  }
  const auto count = [&](Kind kind) {
    return std::count_if(results.begin(), results.end(),
                         [kind](const CheckResult& r) { return r.kind == kind; });
  };
  std::cout << count(Kind::Passed) << " passed, " << count(Kind::Failed) << " failed";
  if (count(Kind::Skipped) > 0) std::cout << ", " << count(Kind::Skipped) << " skipped";
  std::cout << std::endl;
  if (options.junit) {
    try {
      writeReport(*options.junit, junitXml(module, results));
    } catch (const std::runtime_error& e) {
      std::cerr << "kelvo-host: " << e.what() << std::endl;
      return 2;
    }
  }
  // Skipped checks do not change the status. A report that could not be written has already
  // answered 2, even if checks failed.
  return count(Kind::Failed) == 0 ? 0 : 1;
}

}  // namespace kelvo::validator
