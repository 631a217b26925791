#include "host/rig/json_strings.h"

#include <cstddef>

namespace kelvo::host {

namespace {

// The value of the four hex digits after "\u" at `at` (the backslash), or
// -1 when there is no such escape there.
int escapedUnit(const QByteArray& json, qsizetype at) {
  if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
  bool ok = false;
  const int unit = json.mid(at + 2, 4).toInt(&ok, 16);
  return ok ? unit : -1;
}

bool isHighSurrogate(int unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(int unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The unit as four hex digits, in upper or lower case.
std::string hex4(int unit, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, unit >>= 4) text[static_cast<std::size_t>(i)] = digits[unit & 0xF];
  return text;
}

}  // namespace

std::optional<BadStringCharacter> findBadStringCharacter(const QByteArray& json) {
  bool inString = false;
  for (qsizetype i = 0; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    if (!inString) {
      inString = byte == '"';
      continue;
    }
    if (byte == '"') {
      inString = false;
    } else if (byte < 0x20) {
      return BadStringCharacter{i, "raw control character U+" + hex4(byte, true) + " in a text"};
    } else if (byte == '\\') {
      const int unit = escapedUnit(json, i);
      if (unit < 0) {
        ++i;  // a one-letter escape: its letter is no quote or backslash
        continue;
      }
      if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(json, i + 6))) {
        i += 11;
      } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
        return BadStringCharacter{i, "lone surrogate \\u" + hex4(unit, false) + " in a text"};
      } else {
        i += 5;
      }
    }
  }
  return std::nullopt;
}

}  // namespace kelvo::host
