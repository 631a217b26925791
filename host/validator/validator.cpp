/*
 * Runs the catalogue's checks one at a time against one module and turns each result into a
 * console line and a JUnit case. skipReason first looks at the results so far; a check it lets
 * through runs in a child process that shares the step board with this one. The kind of each
 * result is kept by check name for the checks after it, so a check has to stand behind those it
 * needs in the catalogue.
 */
#include "host/validator/validator.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include "host/scenario_runner/junit_report.h"
#include "host/text/terminal_text.h"
#include "host/validator/check.h"
#include "host/validator/check_process.h"
#include "host/validator/step_board.h"

namespace kelvo::validator {

namespace {

using Clock = std::chrono::steady_clock;

// What a check came to. The text stays empty for a pass, and the time stays zero for a skip.
struct CheckResult {
  enum class Kind { Passed, Failed, Skipped };
  Kind kind = Kind::Passed;
  std::string text;  // what a failed check saw, why one was skipped
  std::chrono::duration<double> time{0};
};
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
    // A need without a result yet does not hold the check back. A skipped need does, so one
    // failure carries down a chain: when A fails, B that needs A is skipped, and so is C that
    // needs B.
    if (it == done.end() || it->second == Kind::Passed) continue;
    return std::string("needs ") + need + ", which " +
           (it->second == Kind::Failed ? "failed" : "was skipped");
  }
  return {};
}

CheckResult run(const Check& check, const ValidationOptions& options, const std::string& module,
                StepBoard& board, const std::map<std::string, Kind>& done) {
  CheckResult result;
  if (std::string why = skipReason(check, options.strictness, done); !why.empty()) {
    result.kind = Kind::Skipped;
    result.text = std::move(why);
    return result;
  }
  const CheckContext context(module, options.seed, options.limit, board);
  const Clock::time_point start = Clock::now();
  // The lambda runs in the child, so what the check changes in ordinary memory does not reach this
  // process. The time taken around the call includes starting that process and waiting for it.
  const Outcome outcome = runInProcess([&] { check.run(context); }, options.limit, board);
  result.time = Clock::now() - start;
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
      return std::string("FAIL ") + check.name + ": " + host::visibleText(result.text);
    case Kind::Skipped:
      return std::string("SKIP ") + check.name + ": " + host::visibleText(result.text);
  }
  return {};
}

void addCase(scenario::JUnitReport& junit, const Check& check, const CheckResult& result) {
  const std::string level = "validate.level" + std::to_string(check.level);
  switch (result.kind) {
    case Kind::Passed:
      junit.add(check.name, level, scenario::Verdict::pass(), result.time);
      break;
    case Kind::Failed:
      junit.addFailure(check.name, level, result.text, result.time);
      break;
    case Kind::Skipped:
      junit.skip(check.name, level, result.text);
      break;
  }
}

}  // namespace

int runValidation(const ValidationOptions& options) {
  const std::string module = std::filesystem::absolute(options.module).lexically_normal().string();
  // endl flushes here and after each report line; text still buffered at a fork would be copied
  // into the child and could come out twice.
  std::cout << "validating " << host::visibleText(module) << " at strictness " << options.strictness
            << ", seed " << options.seed << std::endl;
  // One board serves the whole run. It has to exist before the first fork, since a child gets the
  // anonymous shared mapping only by inheriting it.
  StepBoard board;
  std::vector<CheckResult> results;
  std::map<std::string, Kind> done;
  scenario::JUnitReport junit;
  junit.beginSuite("kelvo-host --validate " + module);
  for (const Check& check : catalogue()) {
    results.push_back(run(check, options, module, board, done));
    done[check.name] = results.back().kind;
    std::cout << reportLine(check, results.back()) << std::endl;
    addCase(junit, check, results.back());
  }
  const auto count = [&](Kind kind) {
    return std::count_if(results.begin(), results.end(),
                         [kind](const CheckResult& r) { return r.kind == kind; });
  };
  std::cout << count(Kind::Passed) << " passed, " << count(Kind::Failed) << " failed";
  if (count(Kind::Skipped) > 0) std::cout << ", " << count(Kind::Skipped) << " skipped";
  std::cout << std::endl;
  // Only failures turn the status to 1; skipped checks leave it at 0.
  return scenario::writeJUnitReport(junit, options.junit, count(Kind::Failed) == 0 ? 0 : 1);
}

}  // namespace kelvo::validator
