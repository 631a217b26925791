/*
 * Formats the runner's report, one line per scenario and a closing count.
 */
#include "host/scenario/verdict.h"

namespace kelvo::scenario {

std::string reportLine(const std::string& file, const Verdict& verdict) {
  if (verdict.passed) return "PASS " + file;
  std::string line = "FAIL " + file;
  if (verdict.line > 0) {
    line += ':';
    line += std::to_string(verdict.line);
  }
  line += ": ";
  // Keeps the report to one line: "a\r\nb" becomes "a\nb" with a written-out backslash.
  for (char c : verdict.message) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

std::string closingLine(int passed, int failed) {
  return std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
}

}  // namespace kelvo::scenario
