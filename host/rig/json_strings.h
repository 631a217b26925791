#pragma once

// Qt's JSON reader takes two things in strings that JSON forbids: control
// characters written raw (a line break, 0x01, NUL) instead of escaped, and
// a \u escape of one half of a surrogate pair without the other half. This
// finds the first such character in the text.

#include <optional>
#include <string>

#include <QByteArray>

namespace kelvo::host {

struct BadStringCharacter {
  qsizetype offset;  // of the character, or of the escape's backslash
  std::string what;  // "raw control character U+000A in a text", ...
};

// The first character that makes a string of `json` invalid, if any. Past
// the first syntax error of `json` the answer means nothing.
std::optional<BadStringCharacter> findBadStringCharacter(const QByteArray& json);

}  // namespace kelvo::host
