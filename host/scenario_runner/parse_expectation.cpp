/*
 * Reads what a script expects to observe and builds the matching expectation value. The first word
 * picks the form; a word that is no keyword is taken as the path of a window or control property.
 * The helpers share one cursor and consume tokens strictly in order, looking ahead by one token
 * where forms differ, and they stop after their last token so that the caller can read on. A
 * mismatch leaves by an exception, so no partly built expectation gets out.
 */
#include <optional>

#include "host/scenario_runner/parse_parts.h"

namespace kelvo::scenario {

namespace {

using VKind = Value::Kind;

// The kind of value each property compares with.
std::optional<VKind> controlPropertyKind(std::string_view p) {
  // Names match exactly, including case. No value means an unknown property, which
  // controlExpectation turns into an error listing the known ones.
  if (p == "caption" || p == "text" || p == "color" || p == "tooltip") return VKind::Text;
  if (p == "enabled" || p == "visible" || p == "checked") return VKind::Boolean;
  if (p == "index" || p == "count") return VKind::Number;
  return std::nullopt;
}

std::optional<VKind> windowPropertyKind(std::string_view p) {
  if (p == "caption") return VKind::Text;
  if (p == "loaded" || p == "visible") return VKind::Boolean;
  if (p == "state") return VKind::Number;
  return std::nullopt;
}

// The property fixes the kind beforehand, so `Main.caption=5` is an error and not a comparison
// with a number. The default branch serves the numeric properties.
Value propertyValue(TokenCursor& in, VKind kind) {
  switch (kind) {
    case VKind::Text:
      return Value::ofText(in.text("a text"));
    case VKind::Boolean:
      return Value::ofBoolean(in.boolean("True or False"));
    default:
      return Value::ofNumber(in.int32("a number"));
  }
}

// A text, a number, True, False, Empty, or "caption"="key" pairs.
Value resultValue(TokenCursor& in) {
  if (in.peekKind(Token::Kind::Number)) return Value::ofNumber(in.number("a value"));
  if (in.acceptWord("Empty")) return Value::empty();
  // Only peeked at, because boolean() consumes the word itself.
  if (in.peekWord("True") || in.peekWord("False")) return Value::ofBoolean(in.boolean("a value"));
  const std::string first = in.text("a text, a number, True, False, Empty or option pairs");
  // Only the '=' tells a plain text from option pairs: `"A"` is a text, `"A"="1" "B"="2"` is two
  // options. Pairs have no separator; the loop below goes on as long as another text follows.
  if (!in.acceptPunct('=')) return Value::ofText(first);
  std::vector<Option> options{{first, in.text("the option's key after '='")}};
  while (in.peekKind(Token::Kind::Text)) {
    std::string caption = in.text("an option's caption");
    in.punct('=', "'=' between an option's caption and key");
    options.push_back({std::move(caption), in.text("the option's key after '='")});
  }
  return Value::ofOptions(std::move(options));
}

// The number of dotted parts decides the form: `Main.list[2]="x"` has two and a bracket,
// `Main.loaded=True` two without one, `Main.opt(0).checked=True` three, since the index stays
// within its control's part.
Expectation controlExpectation(TokenCursor& in) {
  const std::vector<std::string> parts =
      parsePath(in, "an expectation (result, error, no, box, call, calls, host or a control)");
  // The count is tested first, so a '[' after a path of another length is not consumed here.
  if (parts.size() == 2 && in.acceptPunct('[')) {
    const int index = in.atLeast(0, "a list position");
    in.punct(']', "']' after the list position");
    in.punct('=', "'='");
    return ExpectEntry{ControlRef{parts[0], parts[1]}, index, in.text("the entry's text")};
  }
  const std::string& property = parts.back();
  std::optional<VKind> kind;
  ControlRef target;
  if (parts.size() == 2) {
    kind = windowPropertyKind(property);
    target = ControlRef{parts[0], {}};
    if (!kind) {
      throw ParseFailure{
          "expected a window property (loaded, visible, state, caption) or a "
          "control with its property, got \"" +
          property + "\""};
    }
  } else if (parts.size() == 3) {
    kind = controlPropertyKind(property);
    target = ControlRef{parts[0], parts[1]};
    if (!kind) {
      throw ParseFailure{
          "expected a control property (caption, text, enabled, visible, checked, "
          "index, count, color, tooltip), got \"" +
          property + "\""};
    }
  } else {
    // One part or more than three. A misspelled keyword ends here too: `resutl=1` is a path with
    // the single part "resutl", which the message shows.
    throw ParseFailure{
        "expected Window.PROPERTY, Window.control.PROPERTY or Window.control[N], "
        "got \"" +
        parts[0] + "\""};
  }
  in.punct('=', "'=' after " + target.describe() + "." + property);
  // `kind` has a value here, since each branch that gets this far has checked it. The target is
  // moved only now because the line above still describes it.
  return ExpectProperty{std::move(target), property, propertyValue(in, *kind)};
}

// Fills in only what the script states, and leaves the rest of the pattern unset: `5` sets a value
// without a kind, `I4 *` a kind without a value, and `&I4 5` sets byRef, kind and value.
ArgPattern argPattern(TokenCursor& in) {
  ArgPattern a;
  if (in.acceptPunct('*')) {
    a.anyArgument = true;
    return a;
  }
  a.byRef = in.acceptPunct('&');
  if (in.peekKind(Token::Kind::Text)) {
    a.value = Value::ofText(in.text("a text"));
    return a;
  }
  if (in.peekKind(Token::Kind::Number)) {
    a.value = Value::ofNumber(in.number("a number"));
    return a;
  }
  if (in.peekWord("True") || in.peekWord("False")) {
    a.value = Value::ofBoolean(in.boolean("True or False"));
    return a;
  }
  const std::optional<com::Variant::Kind> kind = argumentKind(in.peekedWord());
  if (!kind) {
    in.fail(
        "an argument (a kind: I2, I4, UI1, BOOL, R8, STR, OBJ, EMPTY, MISSING, NULL; a value; "
        "or *)");
  }
  in.word("an argument kind");
  a.kind = kind;
  // A kind without a value returns before looking for a star, so in `EMPTY *` the star stays
  // unread and the caller, which wants ',' or ')', rejects it.
  if (!kindHasValue(*kind) || in.acceptPunct('*')) return a;
  using K = com::Variant::Kind;
  const std::string what = "a value or * after " + std::string(com::Variant::kindName(*kind));
  switch (*kind) {
    case K::Str:
      a.value = Value::ofText(in.text(what));
      break;
    case K::Bool:
      // Both spellings are accepted and stay distinct: `BOOL -1` keeps a number, `BOOL True` a
      // boolean.
      a.value = in.peekKind(Token::Kind::Number) ? Value::ofNumber(in.int32(what))
                                                 : Value::ofBoolean(in.boolean(what));
      break;
    case K::R8:
      a.value = Value::ofNumber(in.number(what));
      break;
    default:
      a.value = Value::ofNumber(in.int32(what));
      break;
  }
  return a;
}

}  // namespace

// The lexer leaves dots inside words, so object and member arrive as one token. It must hold
// exactly one dot with something on both sides: `A.B` passes, `.B`, `A.` and `A.B.C` do not.
CallPattern parseCallPattern(TokenCursor& in) {
  const std::string_view name = in.peekedWord();
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() ||
      name.find('.', dot + 1) != std::string_view::npos) {
    in.fail("a call written OBJECT.MEMBER(ARGS)");
  }
  CallPattern call{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1)), {}};
  in.word("a call");
  in.punct('(', "'(' after " + call.object + "." + call.member);
  // The empty list is handled here because the loop below demands an argument first and after each
  // comma, so `A.B(1,)` is an error.
  if (in.acceptPunct(')')) return call;
  do {
    call.args.push_back(argPattern(in));
  } while (in.acceptPunct(','));
  in.punct(')', "',' or ')' after an argument");
  return call;
}

Expectation parseExpectation(TokenCursor& in) {
  if (in.acceptWord("result")) {
    in.punct('=', "'=' after result");
    return ExpectResult{resultValue(in)};
  }
  if (in.acceptWord("error")) {
    if (in.peekKind(Token::Kind::Text)) return ExpectError{in.text("a text")};
    return ExpectError{};
  }
  if (in.acceptWord("no")) {
    // oneOf answers the position in the list, so the cases must follow its order.
    switch (in.oneOf({"error", "box", "call"}, "error, box or call after no")) {
      case 0:
        return ExpectNoError{};
      case 1:
        return ExpectNoBox{};
      default:
        return ExpectNoCall{};
    }
  }
  if (in.acceptWord("box")) {
    // Both texts are optional. A single one goes into the second field and leaves the first unset;
    // with two, they fill the fields in order.
    if (!in.peekKind(Token::Kind::Text)) return ExpectBox{};
    std::string first = in.text("a text");
    if (!in.peekKind(Token::Kind::Text)) return ExpectBox{std::nullopt, std::move(first)};
    return ExpectBox{std::move(first), in.text("a text")};
  }
  // Wrapped in a list of one, so that `call` and `calls` give the same type of expectation.
  if (in.acceptWord("call")) return ExpectCalls{{parseCallPattern(in)}};
  if (in.acceptWord("calls")) {
    ExpectCalls calls;
    do {
      calls.calls.push_back(parseCallPattern(in));
    } while (in.acceptPunct(';'));
    return calls;
  }
  if (in.acceptWord("host")) {
    const bool stream = in.oneOf({"output", "stream"}, "output or stream after host") == 1;
    const std::int32_t channel = in.int32("a channel");
    in.punct('=', "'=' after the channel");
    return ExpectChannel{stream, channel, Value::ofNumber(in.int32("a channel value"))};
  }
  return controlExpectation(in);
}

}  // namespace kelvo::scenario
