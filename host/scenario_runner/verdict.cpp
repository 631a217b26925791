#include "host/scenario_runner/verdict.h"

#include <string_view>

namespace kelvo::scenario {

namespace {

// Control characters as escapes: \n, \r, \t, else \xNN.
void appendVisible(std::string& line, std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      line += c;
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else {
      line += "\\x";
      line += digits[byte >> 4];
      line += digits[byte & 0xf];
    }
  }
}

}  // namespace

std::string reportLine(const std::string& file, const Verdict& verdict) {
  std::string line = verdict.passed ? "PASS " : "FAIL ";
  appendVisible(line, file);
  if (verdict.passed) return line;
  if (verdict.line > 0) {
    line += ':';
    line += std::to_string(verdict.line);
  }
  line += ": ";
  appendVisible(line, verdict.message);
  return line;
}

std::string closingLine(int passed, int failed) {
  return std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
}

}  // namespace kelvo::scenario
