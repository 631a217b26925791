#pragma once

// Joins the literals and numbers of one capture line with no separator.
// Numbers are plain decimal text: digits, a minus sign when negative, no
// blank and no grouping.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

inline void appendNumber(std::string& line, std::int32_t number) {
  char digits[12];  // "-2147483648" is the longest
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  line.append(digits, end);
}

// head + number
inline std::string numberedLine(std::string_view head, std::int32_t number) {
  std::string line;
  line.reserve(head.size() + 11);
  line.append(head);
  appendNumber(line, number);
  return line;
}

// head + first + middle + second
inline std::string numberedLine(std::string_view head, std::int32_t first, std::string_view middle,
                                std::int32_t second) {
  std::string line;
  line.reserve(head.size() + middle.size() + 22);
  line.append(head);
  appendNumber(line, first);
  line.append(middle);
  appendNumber(line, second);
  return line;
}

}  // namespace kelvo
