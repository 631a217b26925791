#pragma once

// Splits one scenario line into tokens: words, quoted texts, numbers and the
// punctuation of the language. A text is in double quotes with \" and \\ as
// its only escapes; a number is decimal with an optional minus sign and an
// optional fraction; `#` outside a text begins a comment.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvo::scenario {

struct Token {
  enum class Kind { Word, Text, Number, Punct };

  Kind kind;
  std::string text;  // the word, the unescaped text, the number's digits, or the one character

  bool isWord(std::string_view w) const { return kind == Kind::Word && text == w; }
  bool isPunct(char c) const { return kind == Kind::Punct && text.size() == 1 && text[0] == c; }
  // How the token is named in a message: words and texts quoted, numbers bare.
  std::string describe() const;
};

// The punctuation characters: each is a token of its own.
inline constexpr std::string_view punctuation = "()[],;=&*";

struct LexError {
  std::string message;  // "expected ..., got ..."
};

// The tokens of a line, or what is wrong with it.
std::variant<std::vector<Token>, LexError> tokenize(std::string_view line);

// A text as a scenario writes it: in quotes, with \" and \\ escaped.
std::string quotedText(std::string_view text);

// A text as a report shows it: as quotedText, but a long one only with its
// first characters and its length: "abc..." (8388608 characters)
// (host::shortened).
std::string shownText(std::string_view text);

}  // namespace kelvo::scenario
