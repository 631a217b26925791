// The call patterns of `expect calls`: the input is read as the patterns.
// For each pattern read, the call it names (each argument of its kind and
// value, recorded as the call log records it) must match it, and the same
// call with one argument more must not. Values that no call can carry (an
// I2 beyond 16 bits) or that the log keeps rounded (an R8 of more than 15
// digits) name no such call and are left out.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/scenario_runner/parser.h"
#include "platform/com/call_log.h"
#include "platform/com/dispatch.h"
#include "tests/fuzz/check.h"

namespace {

using namespace kelvo::scenario;
using kelvo::com::Variant;
using K = kelvo::com::Variant::Kind;
using kelvo::fuzz::require;

// The double as the log keeps it, when that is exact.
std::optional<Variant> exactDouble(double d) {
  const std::string kept = kelvo::com::formatDouble(d);
  double back = 0;
  const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), back);
  if (ec != std::errc() || end != kept.data() + kept.size() || back != d) return std::nullopt;
  return Variant(d);
}

// A value of the pattern's kind that the pattern accepts: its own, or for
// `KIND *` the kind's zero.
std::optional<Variant> valueFor(const ArgPattern& p) {
  const K kind = p.kind                                  ? *p.kind
                 : p.value->kind == Value::Kind::Text    ? K::Str
                 : p.value->kind == Value::Kind::Boolean ? K::Bool
                                                         : K::R8;
  const Value v = p.value ? *p.value : Value{};
  switch (kind) {
    case K::Str:
      return Variant(v.text);
    case K::Bool:
      return Variant(v.kind == Value::Kind::Boolean ? v.boolean : v.number != 0);
    case K::I2:
      if (v.number < -32768 || v.number > 32767) return std::nullopt;
      return Variant(static_cast<std::int16_t>(v.number));
    case K::UI1:
      if (v.number < 0 || v.number > 255) return std::nullopt;
      return Variant(static_cast<std::uint8_t>(v.number));
    case K::I4:
      return Variant(static_cast<std::int32_t>(v.number));
    default:
      return exactDouble(v.number);
  }
}

std::optional<kelvo::com::ArgRecord> recordFor(const ArgPattern& p) {
  if (p.anyArgument) return kelvo::com::ArgRecord{K::Str, "any"};
  if (p.kind && !kindHasValue(*p.kind)) return kelvo::com::ArgRecord{*p.kind, "", p.byRef};
  std::optional<Variant> value = valueFor(p);
  if (!value) return std::nullopt;
  return kelvo::com::ArgRecord(p.byRef ? Variant::byRef(*value) : *value);
}

void checkPattern(const CallPattern& pattern) {
  kelvo::com::CallRecord call{
      pattern.object, pattern.member, kelvo::com::CallKind::Method, {}, {}, {}, {}};
  for (const ArgPattern& a : pattern.args) {
    const std::optional<kelvo::com::ArgRecord> r = recordFor(a);
    if (!r) return;
    call.args.push_back(*r);
  }
  const std::string described = pattern.describe();
  require(pattern.matches(call), "a pattern does not match the call it names", described);
  require(!describeCall(call).empty(), "a call is described as nothing", described);
  call.args.push_back(kelvo::com::ArgRecord{K::Empty, ""});
  require(!pattern.matches(call), "a pattern matches a call with one argument more", described);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line = "expect calls " + std::string(reinterpret_cast<const char*>(data), size);
  const auto parsed = parseLine(line);
  const auto* statement = std::get_if<std::optional<Statement>>(&parsed);
  if (!statement || !*statement) return 0;
  const auto& expectation = std::get<Expectation>(**statement);
  for (const CallPattern& pattern : std::get<ExpectCalls>(expectation).calls) checkPattern(pattern);
  return 0;
}
