/*
 * Compares the calls a scenario expects with those the call log recorded, and writes both in the
 * same notation for messages. A match goes from names and argument count to each argument's kind,
 * its by-reference mark and last its value. The log gives values as text, so the kind decides how
 * that text is compared.
 */
#include "host/scenario_runner/call_pattern.h"

#include <charconv>

#include "host/scenario_runner/lexer.h"
#include "platform/com/dispatch.h"

namespace kelvo::scenario {

namespace {

using Kind = com::Variant::Kind;

// Accepts only text that is a number to its end: "5" gives 5, "5x" and an empty text give nothing.
std::optional<double> numberOf(const std::string& text) {
  double n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Strings must match exactly, including letter case, unlike object and member names. Numbers are
// compared as doubles without tolerance.
bool valueMatches(Kind kind, const Value& expected, const std::string& recorded) {
  if (kind == Kind::Str) return expected.kind == Value::Kind::Text && expected.text == recorded;
  if (kind == Kind::Bool) {
    // The log keeps a boolean by its text form; any non-zero raw value is true.
    const bool expectedTrue =
        expected.kind == Value::Kind::Boolean ? expected.boolean : expected.number != 0;
    // A pattern `BOOL 5` expects true and so matches a recorded "True", just as `BOOL -1` does.
    return (recorded == "True") == expectedTrue;
  }
  const std::optional<double> n = numberOf(recorded);
  return expected.kind == Value::Kind::Number && n && *n == expected.number;
}

bool isNumberKind(Kind k) {
  return k == Kind::I2 || k == Kind::I4 || k == Kind::UI1 || k == Kind::R8;
}

// The kind a value written without one stands for.
bool kindMatches(const ArgPattern& p, Kind recorded) {
  if (p.kind) return *p.kind == recorded;
  // Without a kind the pattern must have a value, which is read here unchecked. A plain `5` fits
  // I2, I4, UI1 and R8 alike.
  switch (p.value->kind) {
    case Value::Kind::Text:
      return recorded == Kind::Str;
    case Value::Kind::Boolean:
      return recorded == Kind::Bool;
    default:
      return isNumberKind(recorded);
  }
}

bool argMatches(const ArgPattern& p, const com::ArgRecord& a) {
  // Comes first because `*` alone has neither kind nor value for the checks below.
  if (p.anyArgument) return true;
  if (!kindMatches(p, a.kind) || p.byRef != a.byRef) return false;
  // With no value in the pattern, as in `I2 *` or `OBJ`, kind and by-reference mark are enough.
  return !p.value || valueMatches(a.kind, *p.value, a.value());
}

std::string describeArg(Kind kind, bool byRef, const std::string& value) {
  std::string out = byRef ? "&" : "";
  out += com::Variant::kindName(kind);
  if (!kindHasValue(kind)) return out;
  if (kind == Kind::Str) return out + " " + shownText(value);
  // Shown as the raw numbers -1 and 0, which a pattern can use after BOOL.
  if (kind == Kind::Bool) return out + (value == "True" ? " -1" : " 0");
  return out + " " + value;
}

}  // namespace

std::optional<Kind> argumentKind(std::string_view name) {
  // Names are compared with kindName itself, so patterns and log cannot drift apart in spelling.
  // Letter case counts, and a kind missing from this list cannot be named in a pattern.
  for (Kind k : {Kind::I2, Kind::I4, Kind::UI1, Kind::Bool, Kind::R8, Kind::Str, Kind::Object,
                 Kind::Empty, Kind::Missing, Kind::Null}) {
    if (com::Variant::kindName(k) == name) return k;
  }
  return std::nullopt;
}

bool kindHasValue(Kind kind) {
  return kind != Kind::Object && kind != Kind::Empty && kind != Kind::Missing && kind != Kind::Null;
}

bool CallPattern::matches(const com::CallRecord& call) const {
  // The counts must be equal before the loop, which uses one index for both lists.
  if (!com::equalsIgnoreCase(object, call.object) || !com::equalsIgnoreCase(member, call.member) ||
      args.size() != call.args.size()) {
    return false;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!argMatches(args[i], call.args[i])) return false;
  }
  return true;
}

std::string CallPattern::describe() const {
  std::string out = object + "." + member + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ArgPattern& a = args[i];
    if (i) out += ", ";
    if (a.anyArgument) {
      out += "*";
      continue;
    }
    out += a.byRef ? "&" : "";
    // Mirrors the pattern as written: a value given without a kind is shown without one.
    if (!a.kind) {
      out += a.value->describe();
      continue;
    }
    out += com::Variant::kindName(*a.kind);
    if (!kindHasValue(*a.kind)) continue;
    if (!a.value) {
      out += " *";
    } else if (*a.kind == Kind::Bool && a.value->kind == Value::Kind::Number) {
      // A boolean written as a number stays a number in the message.
      out += ' ';
      out += com::formatDouble(a.value->number);
    } else {
      out += ' ';
      out += a.value->describe();
    }
  }
  return out + ")";
}

std::string describeCall(const com::CallRecord& call) {
  std::string out = call.object + "." + call.member + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i) out += ", ";
    out += describeArg(call.args[i].kind, call.args[i].byRef, call.args[i].value());
  }
  return out + ")";
}

}  // namespace kelvo::scenario
