#pragma once

// The JUnit XML report of a `--script`, `--fault-sweep` or `--validate` run
// (`--junit FILE`), as CI systems read it: one test suite per run of files
// (`--script`), per swept file or per validated module, one test case per
// file, per swept position or per check, a failure carrying the report
// line's text. Every text is written as the report lines show it (control
// characters and bytes that are no UTF-8 as escapes, host::visibleText),
// and U+FFFE and U+FFFF, which XML cannot hold either, as \ufffe and
// \uffff: the file is well-formed XML whatever a plug-in or a file name
// carries.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

class JUnitReport {
 public:
  // Starts a test suite; the cases added next belong to it.
  void beginSuite(const std::string& name);
  // A case that ran: passed, or failed with `verdict`'s report line.
  void add(const std::string& name, const std::string& file, const Verdict& verdict,
           std::chrono::duration<double> time);
  // A case that ran and failed with `message`, a text of its own rather than
  // a report line (the validator's checks).
  void addFailure(const std::string& name, const std::string& file, const std::string& message,
                  std::chrono::duration<double> time);
  // A case that was planned but not tested, with the reason.
  void skip(const std::string& name, const std::string& file, const std::string& reason);

  // Writes the report to `path` (whole, or not at all); answers the problem
  // when it cannot be written.
  std::optional<std::string> write(const std::string& path) const;

 private:
  struct Case {
    std::string name;
    std::string file;
    std::optional<std::string> failure;  // the report line
    std::optional<std::string> skipped;  // the reason
    double seconds = 0;
  };
  struct Suite {
    std::string name;
    std::vector<Case> cases;
  };
  Suite& current();

  std::vector<Suite> suites_;
};

// Writes the report when a path is given: answers the exit status to keep
// (`status`), or 2 with the problem on standard error when it cannot be
// written, as for a validation's report.
int writeJUnitReport(const JUnitReport& report, const std::optional<std::string>& path, int status);

}  // namespace kelvo::scenario
