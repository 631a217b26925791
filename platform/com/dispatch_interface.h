#pragma once

// The dispatch interface alone: what an interface header needs to declare a
// dual interface, without the tables and helpers that implement one.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/bool16.h"
#include "platform/com/export.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace kelvo::com {

using DispId = std::int32_t;

// The fixed ids of automation: a collection's Item is its default member,
// and _NewEnum enumerates it.
inline constexpr DispId dispidValue = 0;
inline constexpr DispId dispidNewEnum = -4;

enum class CallKind : std::uint8_t { Method, PropertyGet, PropertyPut, PropertyPutRef };

KELVO_COM_API std::string_view callKindName(CallKind kind) noexcept;

// Calls by member name: the name is turned into a dispatch id
// (case-insensitively), then the member is invoked by id with its arguments
// in declaration order. A by-reference argument is a ByRef value pointing at
// the caller's value.
struct IDispatch : Unknown {
  using Base = Unknown;
  static constexpr Guid iid = Guid::parse("{00020400-0000-0000-C000-000000000046}");

  // Fails with the member-not-found error that names the member.
  virtual DispId idOfName(std::string_view name) = 0;
  virtual Variant invoke(DispId id, CallKind kind, std::span<Variant> args) = 0;
  // The declared name of a member, for logs; empty for an unknown id.
  virtual std::string_view nameOf(DispId id) noexcept = 0;

 protected:
  ~IDispatch() = default;
};

}  // namespace kelvo::com
