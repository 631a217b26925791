#pragma once

// Walks the tokens of one line for the parser. Each reader names what it
// wants, so that a line it cannot read fails with "expected WHAT, got TOKEN".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/scenario_runner/lexer.h"
#include "host/scenario_runner/value.h"

namespace kelvo::scenario {

// Thrown by the readers; parseLine turns it into the line's error.
struct ParseFailure {
  std::string message;
};

class TokenCursor {
 public:
  explicit TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  bool atEnd() const noexcept { return pos_ >= tokens_.size(); }
  bool peekWord(std::string_view w) const { return !atEnd() && tokens_[pos_].isWord(w); }
  bool peekPunct(char c) const { return !atEnd() && tokens_[pos_].isPunct(c); }
  bool peekKind(Token::Kind kind) const { return !atEnd() && tokens_[pos_].kind == kind; }
  // The next word without taking it; empty when the next token is no word.
  std::string_view peekedWord() const;

  bool acceptWord(std::string_view w);
  bool acceptPunct(char c);

  std::string word(std::string_view what);
  // One of the given words, compared exactly; gives its position in the list.
  std::size_t oneOf(std::initializer_list<std::string_view> words, std::string_view what);
  std::string text(std::string_view what);
  double number(std::string_view what);
  std::int32_t int32(std::string_view what);
  // A whole number from `min` up.
  int atLeast(int min, std::string_view what);
  bool boolean(std::string_view what);
  void punct(char c, std::string_view what);
  void end();

  // "expected WHAT, got TOKEN", with `note` after the token when given.
  [[noreturn]] void fail(std::string_view what, std::string_view note = {}) const;

 private:
  const Token& take();

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

}  // namespace kelvo::scenario
