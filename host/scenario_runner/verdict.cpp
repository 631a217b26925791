#include "host/scenario_runner/verdict.h"

#include "host/text/terminal_text.h"

namespace kelvo::scenario {

std::string reportLine(const std::string& file, const Verdict& verdict) {
  std::string line = verdict.passed ? "PASS " : "FAIL ";
  line += host::visibleText(file);
  if (verdict.passed) return line;
  // Without a positive line number the message follows the file name directly.
  if (verdict.line > 0) {
    line += ':';
    line += std::to_string(verdict.line);
  }
  line += ": ";
  line += host::visibleText(verdict.message);
  return line;
}

std::string closingLine(int passed, int failed) {
  return std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
}

}  // namespace kelvo::scenario
