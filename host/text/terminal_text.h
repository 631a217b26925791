#pragma once

// Text from outside (files, arguments, a plug-in's calls) as the host shows
// it on a terminal or in a box: nothing in it can move the cursor, start an
// escape sequence or begin a line of its own, and no text floods a line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::host {

// Control characters (C0, DEL and the C1 range) as escapes: \n, \r, \t,
// \xNN for a byte, \u0085 for a C1 character; a byte that is not part of
// valid UTF-8 as \xNN. Everything else as it is.
std::string visibleText(std::string_view text);

// Texts longer than this many characters are shortened where shown.
inline constexpr std::size_t longestShownText = 200;

// A text of more than longestShownText characters (UTF-8 sequences count
// as one, a stray byte as one): its first quarter of them and its length.
struct Shortened {
  std::string_view head;
  std::size_t characters;
};
std::optional<Shortened> shortened(std::string_view text);

// visibleText, and a text of more than longestShownText characters only
// with its first quarter of them and its length: "abc... (8388608
// characters)".
std::string shortVisibleText(std::string_view text);

}  // namespace kelvo::host
