#pragma once

// C++ arguments as the tagged values of a call by id: what a member of a
// C++ interface hands on when its object answers by name underneath.
//
//   CallArgs args(channel, com::out(value));   // value by reference
//   invoke(id, CallKind::Method, args.span());
//   args.writeBack(channel, com::out(value));  // value takes what the callee left

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/com/convert.h"
#include "platform/com/variant.h"

namespace kelvo::com {

// A by-reference argument of a call made from C++.
template <class T>
struct Out {
  T& value;
};
template <class T>
Out<T> out(T& value) noexcept {
  return Out<T>{value};
}

template <class... A>
class CallArgs {
 public:
  explicit CallArgs(const A&... a) {
    [[maybe_unused]] std::size_t i = 0;
    ((put(values_[i], args_[i], a), ++i), ...);
  }
  CallArgs(const CallArgs&) = delete;
  CallArgs& operator=(const CallArgs&) = delete;

  // The arguments in order, without trailing not-supplied ones.
  std::span<Variant> span() noexcept {
    std::size_t n = args_.size();
    while (n > 0 && args_[n - 1].isMissing()) --n;
    return std::span<Variant>(args_.data(), n);
  }

  // Each by-reference argument's variable takes the value the callee left;
  // one that does not convert fails as the conversion does.
  void writeBack(const A&... a) const {
    [[maybe_unused]] std::size_t i = 0;
    ((take(values_[i], a), ++i), ...);
  }

 private:
  template <class T>
  static void put(Variant&, Variant& arg, const T& a) {
    arg = Convert<std::remove_cvref_t<T>>::to(a);
  }
  template <class T>
  static void put(Variant& value, Variant& arg, const Out<T>& o) {
    if constexpr (std::is_same_v<T, Variant>) {
      arg = Variant::byRef(o.value);
    } else {
      value = Convert<T>::to(o.value);
      arg = Variant::byRef(value);
    }
  }
  template <class T>
  static void take(const Variant&, const T&) noexcept {}
  template <class T>
  static void take(const Variant& value, const Out<T>& o) {
    if constexpr (!std::is_same_v<T, Variant>) o.value = Convert<T>::from(value);
  }

  std::array<Variant, sizeof...(A)> values_;  // what a by-reference argument points at
  std::array<Variant, sizeof...(A)> args_;
};

template <class... A>
CallArgs(const A&...) -> CallArgs<A...>;

}  // namespace kelvo::com
