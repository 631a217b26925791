/*
 * Reads one line's tokens from left to right through a single position. The accept methods step
 * over a token only when it matches, while the readers that require one throw ParseFailure through
 * fail. A reader that fails leaves the position on the token it refused, because fail describes
 * the token found there.
 */
#include "host/scenario_runner/token_cursor.h"

#include <charconv>
#include <cmath>

namespace kelvo::scenario {

std::string_view TokenCursor::peekedWord() const {
  if (!peekKind(Token::Kind::Word)) return {};
  return tokens_[pos_].text;
}

// Has no bounds check: callers must first have peeked a token successfully.
const Token& TokenCursor::take() {
  return tokens_[pos_++];
}

void TokenCursor::fail(std::string_view what, std::string_view note) const {
  std::string got = atEnd() ? "end of line" : tokens_[pos_].describe();
  if (!note.empty()) got += " (" + std::string(note) + ")";
  throw ParseFailure{"expected " + std::string(what) + ", got " + got};
}

bool TokenCursor::acceptWord(std::string_view w) {
  if (!peekWord(w)) return false;
  ++pos_;
  return true;
}

bool TokenCursor::acceptPunct(char c) {
  if (!peekPunct(c)) return false;
  ++pos_;
  return true;
}

std::string TokenCursor::word(std::string_view what) {
  if (!peekKind(Token::Kind::Word)) fail(what);
  return take().text;
}

std::size_t TokenCursor::oneOf(std::initializer_list<std::string_view> words,
                               std::string_view what) {
  // Counts along with the words, since the position of the match is the result.
  std::size_t i = 0;
  for (std::string_view w : words) {
    if (acceptWord(w)) return i;
    ++i;
  }
  fail(what);
}

std::string TokenCursor::text(std::string_view what) {
  if (!peekKind(Token::Kind::Text)) fail(what);
  return take().text;
}

double TokenCursor::number(std::string_view what) {
  if (!peekKind(Token::Kind::Number)) fail(what);
  const std::string& t = tokens_[pos_].text;
  double n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole token must be used up, so a number followed by other characters is refused.
  if (ec != std::errc() || end != t.data() + t.size()) fail(what);
  ++pos_;
  return n;
}

std::int32_t TokenCursor::int32(std::string_view what) {
  if (!peekKind(Token::Kind::Number)) fail(what);
  const std::string& t = tokens_[pos_].text;
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // A token such as 1.5 stops the read at the point, and 3000000000 is out of range; both end
  // here.
  if (ec != std::errc() || end != t.data() + t.size()) fail(what, "not a whole number of 32 bits");
  ++pos_;
  return n;
}

int TokenCursor::atLeast(int min, std::string_view what) {
  if (!peekKind(Token::Kind::Number)) fail(what);
  // int32 steps past the number, so the position is put back before failing; otherwise the message
  // would name the token after it.
  const std::size_t at = pos_;
  const std::int32_t n = int32(what);
  if (n < min) {
    pos_ = at;
    fail(what, "less than " + std::to_string(min));
  }
  return n;
}

bool TokenCursor::boolean(std::string_view what) {
  // The order of the list matters: False is at 0 and True at 1.
  return oneOf({"False", "True"}, what) == 1;
}

void TokenCursor::punct(char c, std::string_view what) {
  if (!acceptPunct(c)) fail(what);
}

void TokenCursor::end() {
  if (!atEnd()) fail("end of line");
}

}  // namespace kelvo::scenario
