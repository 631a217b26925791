#pragma once

// How a C++ type of a member's signature becomes a tagged value and back:
// Convert<T>::from(value) reads an argument (failing with the conversion's
// overflow or type-mismatch error), Convert<T>::to(x) makes an argument or a
// result. Records an interface hands out specialise Convert for their type.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/bool16.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace kelvo::com {

template <class T>
struct Convert;

template <>
struct Convert<Variant> {
  static const Variant& from(const Variant& v) noexcept { return v.deref(); }
  static Variant to(Variant v) noexcept { return v; }
};

template <>
struct Convert<std::int16_t> {
  static std::int16_t from(const Variant& v) { return v.toI2(); }
  static Variant to(std::int16_t x) noexcept { return Variant(x); }
};

template <>
struct Convert<std::int32_t> {
  static std::int32_t from(const Variant& v) { return v.toI4(); }
  static Variant to(std::int32_t x) noexcept { return Variant(x); }
};

template <>
struct Convert<std::uint8_t> {
  static std::uint8_t from(const Variant& v) { return v.toUI1(); }
  static Variant to(std::uint8_t x) noexcept { return Variant(x); }
};

template <>
struct Convert<double> {
  static double from(const Variant& v) { return v.toR8(); }
  static Variant to(double x) noexcept { return Variant(x); }
};

template <>
struct Convert<bool> {
  static bool from(const Variant& v) { return v.toBool(); }
  static Variant to(bool x) noexcept { return Variant(x); }
};

template <>
struct Convert<Bool16> {
  static Bool16 from(const Variant& v) { return v.toBool16(); }
  static Variant to(Bool16 x) noexcept { return Variant(x); }
};

template <>
struct Convert<std::string> {
  static std::string from(const Variant& v) { return v.toText(); }
  static Variant to(std::string x) noexcept { return Variant(std::move(x)); }
};

template <>
struct Convert<std::vector<Variant>> {
  static std::vector<Variant> from(const Variant& v) { return v.items(); }
  static Variant to(std::vector<Variant> x) { return Variant(std::move(x)); }
};

// An object reference as interface I: none for an empty value or an empty
// reference; an object without I fails with the no-such-interface error.
template <class I>
struct Convert<Ptr<I>> {
  static Ptr<I> from(const Variant& v) {
    Ptr<Unknown> object = v.toObject();
    if constexpr (std::is_same_v<I, Unknown>) {
      return object;
    } else {
      if (!object) return {};
      return require<I>(object);
    }
  }
  static Variant to(const Ptr<I>& x) noexcept { return Variant(x); }
  static Variant to(Ptr<I>&& x) noexcept { return Variant(std::move(x)); }
};

}  // namespace kelvo::com
