/*
 * Turns one line of text into tokens in a single pass from left to right, or stops at the first
 * malformed quoted text with an error. The first character of a token decides how it is read, and
 * a run of ordinary characters is classed as number or word once it is complete. Messages name
 * tokens through describe and shownText, so a long quoted text is shortened before it reaches a
 * report.
 */
#include "host/scenario_runner/lexer.h"

#include <algorithm>
#include <optional>

#include "host/text/terminal_text.h"

namespace kelvo::scenario {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The exact complement of the characters tokenize handles before its last branch, so that branch
// takes at least one character and its loop moves on.
bool isWordChar(char c) {
  return !isBlank(c) && c != '"' && c != '#' && punctuation.find(c) == std::string_view::npos;
}

// Needs digits before the dot and, where there is a dot, after it: -5 and 1.50 are numbers, while
// -, .5, 5. and 12a stay words.
bool isNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t digitsFrom = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == digitsFrom) return false;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fractionFrom = ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == fractionFrom) return false;
  }
  return i == s.size();
}

}  // namespace

std::string Token::describe() const {
  switch (kind) {
    case Kind::Word:
      return "\"" + host::shortVisibleText(text) + "\"";
    case Kind::Text:
      return shownText(text);
    case Kind::Number:
      return text;
    case Kind::Punct:
      return "'" + text + "'";
  }
  return text;
}

std::string quotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string shownText(std::string_view text) {
  const std::optional<host::Shortened> s = host::shortened(text);
  if (!s) return quotedText(text);
  std::string shown = quotedText(s->head);
  // Puts the dots before the closing quote: a head of abc becomes "abc...".
  shown.insert(shown.size() - 1, "...");
  return shown + " (" + std::to_string(s->characters) + " characters)";
}

std::variant<std::vector<Token>, LexError> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (isBlank(c)) {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      ++i;
      for (;;) {
        if (i >= line.size()) {
          return LexError{"expected the closing quote of " + shownText(text) + ", got end of line"};
        }
        const char t = line[i++];
        if (t == '"') break;
        if (t == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            const std::string after = i < line.size() ? std::string(1, line[i]) : "end of line";
            return LexError{"expected \\\" or \\\\ in a text, got \\" + after};
          }
          text += line[i++];
        } else {
          text += t;
        }
      }
      tokens.push_back(Token{Token::Kind::Text, std::move(text)});
    } else if (punctuation.find(c) != std::string_view::npos) {
      tokens.push_back(Token{Token::Kind::Punct, std::string(1, c)});
      ++i;
    } else {
      const std::size_t from = i;
      while (i < line.size() && isWordChar(line[i])) ++i;
      std::string word(line.substr(from, i - from));
      // A dot or a minus sign does not end a word, so Window.control arrives as one token and 1.5
      // is judged whole.
      const Token::Kind kind = isNumber(word) ? Token::Kind::Number : Token::Kind::Word;
      tokens.push_back(Token{kind, std::move(word)});
    }
  }
  return tokens;
}

}  // namespace kelvo::scenario
