#include "platform/com/dispatch.h"

#include <cstring>

#include "platform/com/late_bound.h"

namespace com {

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

bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  // Names are mostly written as declared: equal bytes need no folding.
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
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

void Args::expect(std::size_t min, std::size_t max) const {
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

Variant invokeByName(const Variant& object, std::string_view member, CallKind kind,
                     std::span<Variant> args) {
  const Ptr<IDispatch> target = object.toDispatch();
  return target->invoke(target->idOfName(member), kind, args);
}

}  // namespace com
