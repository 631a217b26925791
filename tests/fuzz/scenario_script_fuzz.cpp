// The scenario language over any text: parseScript either refuses it at a
// line the text has, with a message, or gives statements in line order; and
// each text token the lexer reads, written back in quotes, reads as itself.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "host/scenario_runner/lexer.h"
#include "host/scenario_runner/parser.h"
#include "tests/fuzz/check.h"

namespace {

using namespace kelvo::scenario;
using kelvo::fuzz::require;

void checkTextsReadBack(std::string_view line) {
  const auto lexed = tokenize(line);
  const auto* tokens = std::get_if<std::vector<Token>>(&lexed);
  if (!tokens) {
    require(!std::get<LexError>(lexed).message.empty(), "a line refused without a message", line);
    return;
  }
  for (const Token& t : *tokens) {
    if (t.kind != Token::Kind::Text) continue;
    const auto again = tokenize(quotedText(t.text));
    const auto* back = std::get_if<std::vector<Token>>(&again);
    require(back && back->size() == 1 && back->front().kind == Token::Kind::Text &&
                back->front().text == t.text,
            "a text written in quotes does not read back", t.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  const auto parsed = parseScript(text);
  if (const auto* error = std::get_if<ParseError>(&parsed)) {
    require(error->line >= 1 && error->line <= lines && !error->message.empty(),
            "a script refused without its line or a message", text);
  } else {
    int previous = 0;
    for (const Line& l : std::get<Script>(parsed).lines) {
      require(l.number > previous && l.number <= lines, "statements out of line order", text);
      previous = l.number;
    }
  }

  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t eol = rest.find('\n');
    checkTextsReadBack(rest.substr(0, eol));
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
  }
  return 0;
}
