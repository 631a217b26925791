#include "platform/com/dispatch.h"

#include "platform/com/late_bound.h"

namespace kelvo::com {

std::string_view callKindName(CallKind kind) noexcept {
  switch (kind) {
    case CallKind::Method:
      return "method";
    case CallKind::PropertyGet:
      return "property get";
    case CallKind::PropertyPut:
      return "property put";
    case CallKind::PropertyPutRef:
      return "property put by reference";
  }
  return "?";
}

bool equalsFoldingCase(std::string_view a, std::string_view b) noexcept {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i];
    const char y = b[i];
    if (x == y) continue;
    // Letters of either case differ in the 0x20 bit alone.
    const char lower = static_cast<char>(x | 0x20);
    if ((x ^ y) != 0x20 || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

void Args::expectTrimmed(std::size_t min, std::size_t max) const {
  std::size_t n = args_.size();
  while (n > min && args_[n - 1].isMissing()) --n;
  if (n < min || n > max) {
    const std::string wanted =
        min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw Error::wrongArguments(
        member_, "expects " + wanted + " argument(s), got " + std::to_string(args_.size()));
  }
}

void Args::throwNotPassed(std::size_t i) const {
  throw Error::wrongArguments(member_, "argument " + std::to_string(i + 1) + " not passed, got " +
                                           std::to_string(args_.size()));
}

const Variant& Args::optional(std::size_t i, const Variant& fallback) const noexcept {
  if (i >= args_.size() || args_[i].isMissing()) return fallback;
  return args_[i].deref();
}

namespace {

// Whether the call may replace `object` through one of its arguments.
bool passedByRef(const Variant& object, std::span<const Variant> args) noexcept {
  const Variant* value = &object.deref();
  for (const Variant& a : args) {
    if (a.isByRef() && &a.deref() == value) return true;
  }
  return false;
}

}  // namespace

Variant invokeByName(const Variant& object, std::string_view member, CallKind kind,
                     std::span<Variant> args) {
  // The caller's value holds its reference for the length of the call, so
  // the interface it was made from is called as it is, unless an argument
  // lets the callee replace that value meanwhile.
  if (IDispatch* held = object.heldDispatch(); held && !passedByRef(object, args)) {
    return held->invoke(held->idOfName(member), kind, args);
  }
  const Ptr<IDispatch> target = object.toDispatch();
  return target->invoke(target->idOfName(member), kind, args);
}

std::uint32_t foldedNameHash(std::string_view name) noexcept {
  // From the length and the first and last two bytes, letters folded to
  // lower case (other bytes keep their value, as equalsIgnoreCase compares
  // them): enough to tell a table's members apart, at no cost per letter.
  const auto folded = [&](std::size_t i) -> std::uint32_t {
    if (i >= name.size()) return 0;
    const char c = name[i];
    const char lower = static_cast<char>(c | 0x20);
    return static_cast<unsigned char>(lower >= 'a' && lower <= 'z' ? lower : c);
  };
  const std::size_t n = name.size();
  std::uint32_t h = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
  h ^= folded(0) | folded(1) << 8 | (n >= 2 ? folded(n - 2) << 16 | folded(n - 1) << 24 : 0);
  h *= 0x85EBCA6Bu;
  return h ^ (h >> 15);
}

}  // namespace kelvo::com
