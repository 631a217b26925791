#pragma once

#include <array>
#include <string_view>

#include "platform/com/dispatch.h"

namespace kelvo::com {

// Calls by member name that read like the call they make:
//   call(get(helper, "MyStream"), "SetChannel", Variant(c), Variant(v), Variant(true));
// The object is asked for each intermediate object afresh, as written.
// An empty object fails with "object variable not set".

// A by-reference argument: the callee may replace `target`.
inline Variant ref(Variant& target) noexcept {
  return Variant::byRef(target);
}

KELVO_COM_API Variant invokeByName(const Variant& object, std::string_view member, CallKind kind,
                                   std::span<Variant> args);

template <class... A>
Variant call(const Variant& object, std::string_view member, A&&... args) {
  std::array<Variant, sizeof...(A)> packed{Variant(std::forward<A>(args))...};
  return invokeByName(object, member, CallKind::Method, packed);
}

template <class... A>
Variant get(const Variant& object, std::string_view member, A&&... args) {
  std::array<Variant, sizeof...(A)> packed{Variant(std::forward<A>(args))...};
  return invokeByName(object, member, CallKind::PropertyGet, packed);
}

inline void put(const Variant& object, std::string_view member, Variant value) {
  invokeByName(object, member, CallKind::PropertyPut, std::span<Variant>(&value, 1));
}

inline void putRef(const Variant& object, std::string_view member, Variant value) {
  invokeByName(object, member, CallKind::PropertyPutRef, std::span<Variant>(&value, 1));
}

}  // namespace kelvo::com
