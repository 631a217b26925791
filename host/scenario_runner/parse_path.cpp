/*
 * Reads the dotted names of windows and controls, which the lexer delivers as one word, or as
 * several tokens when an index in parentheses interrupts them. The narrower readers check the
 * number of parts for callers that accept just one form.
 */
#include "host/scenario_runner/parse_parts.h"

namespace kelvo::scenario {

namespace {

// The parts of "a.b.c"; nothing when a part is empty.
std::vector<std::string> splitDots(std::string_view word) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t dot = word.find('.', from);
    // For the last part `dot` is npos, and the huge length that results is cut to the rest of the
    // word by substr.
    const std::string_view part = word.substr(from, dot - from);
    if (part.empty()) return {};
    parts.emplace_back(part);
    if (dot == std::string_view::npos) return parts;
    from = dot + 1;
  }
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ".") + p;
  return out;
}

}  // namespace

std::vector<std::string> parsePath(TokenCursor& in, std::string_view what) {
  std::vector<std::string> parts = splitDots(in.peekedWord());
  if (parts.empty()) in.fail(what);
  in.word(what);
  if (in.acceptPunct('(')) {
    // The index attaches to the last part read, which must be a control: `Main(0)` names only a
    // window and is refused.
    if (parts.size() < 2) in.fail("a control before its index");
    const int index = in.atLeast(0, "an index");
    in.punct(')', "')' after the index");
    std::string& control = parts.back();
    control += '(';
    control += std::to_string(index);
    control += ')';
  }
  // A ')' ends a word, so in `Main.opt(0).caption` the rest comes as the word `.caption`; the
  // parts become "Main", "opt(0)" and "caption".
  const std::string_view more = in.peekedWord();
  if (!more.empty() && more.front() == '.') {
    const std::vector<std::string> rest = splitDots(more.substr(1));
    if (rest.empty()) in.fail(what);
    in.word(what);
    parts.insert(parts.end(), rest.begin(), rest.end());
  }
  return parts;
}

ControlRef parseControl(TokenCursor& in, std::string_view what) {
  const std::vector<std::string> parts = parsePath(in, what);
  if (parts.size() != 2) {
    throw ParseFailure{"expected " + std::string(what) + " written Window.control, got \"" +
                       joined(parts) + "\""};
  }
  return ControlRef{parts[0], parts[1]};
}

std::string parseWindow(TokenCursor& in, std::string_view what) {
  const std::string_view w = in.peekedWord();
  if (w.empty() || w.find('.') != std::string_view::npos) in.fail(what);
  return in.word(what);
}

}  // namespace kelvo::scenario
