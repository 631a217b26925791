#pragma once

// How a scenario ended, and the report lines: "PASS FILE",
// "FAIL FILE:LINE: expected ..., got ..." ("FAIL FILE: ..." when no line is
// to blame), and the closing "N passed, N failed".

#include <string>

namespace kelvo::scenario {

struct Verdict {
  bool passed = true;
  int line = 0;         // the line that failed; 0 for the file as a whole
  std::string message;  // "expected ..., got ..."

  static Verdict pass() { return {}; }
  static Verdict fail(int line, std::string message) { return {false, line, std::move(message)}; }
};

// One line, whatever the file name and the message hold: control
// characters and bytes that are no UTF-8 show as escapes (\n, \r, \t,
// \x00; host::visibleText).
std::string reportLine(const std::string& file, const Verdict& verdict);
std::string closingLine(int passed, int failed);

}  // namespace kelvo::scenario
