#pragma once

// Parses scenario text into statements. A line that the language does not
// allow fails the whole scenario before anything runs, with its number and
// what was not understood ("expected a control after \"click\", got end of line").

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/scenario_runner/script.h"

namespace kelvo::scenario {

struct ParseError {
  int line;
  std::string message;
};

// One line: a statement, nothing for a blank or comment line, or the error.
std::variant<std::optional<Statement>, std::string> parseLine(std::string_view line);

// A whole file (UTF-8, an optional byte-order mark, LF or CRLF line ends).
std::variant<Script, ParseError> parseScript(std::string_view text);

}  // namespace kelvo::scenario
