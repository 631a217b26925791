#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/convert.h"
#include "platform/com/dispatch_interface.h"
#include "platform/com/export.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace kelvo::com {

// ASCII case-insensitive equality of two texts of the same length.
KELVO_COM_API bool equalsFoldingCase(std::string_view a, std::string_view b) noexcept;
// ASCII case-insensitive equality, without allocating.
inline bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  // Names are mostly written as declared: equal bytes need no folding.
  return a == b || equalsFoldingCase(a, b);
}
// A hash of a name that names equal but for the case of letters share.
KELVO_COM_API std::uint32_t foldedNameHash(std::string_view name) noexcept;

// The arguments of one invoke as the member sees them: by-reference values
// are followed to the caller's value, so writing through operator[] replaces it.
class KELVO_COM_API Args {
 public:
  Args(std::string_view member, std::span<Variant> args) noexcept : member_(member), args_(args) {}

  std::size_t size() const noexcept { return args_.size(); }
  // Argument i; one the caller did not pass fails with the wrong-arguments
  // error, so a member that reads past what came cannot read stray memory.
  Variant& operator[](std::size_t i) const {
    if (i >= args_.size()) throwNotPassed(i);
    return args_[i].deref();
  }
  bool byRef(std::size_t i) const noexcept { return i < args_.size() && args_[i].isByRef(); }
  // Fails with the wrong-arguments error unless there are min..max arguments;
  // trailing not-supplied arguments count as absent.
  void expect(std::size_t min, std::size_t max) const {
    // Within the range as they came, they stay within it however many
    // trailing not-supplied ones are dropped.
    if (args_.size() >= min && args_.size() <= max) return;
    expectTrimmed(min, max);
  }
  void expect(std::size_t n) const { expect(n, n); }
  // Argument i, or `fallback` when it was left out.
  const Variant& optional(std::size_t i, const Variant& fallback) const noexcept;
  std::string_view member() const noexcept { return member_; }

 private:
  [[noreturn]] void throwNotPassed(std::size_t i) const;
  void expectTrimmed(std::size_t min, std::size_t max) const;

  std::string_view member_;
  std::span<Variant> args_;
};

namespace binding {

template <class... P>
struct Types {};

// The object a bound function acts on, its result and its parameters: a
// member function of C, or a function or captureless-or-not lambda whose
// first parameter is C&.
template <class F>
struct Signature;
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> {
  using Self = C;
  using Result = R;
  using Params = Types<P...>;
};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) noexcept> : Signature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const noexcept> : Signature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (*)(C&, P...)> : Signature<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct Signature<R (*)(C&, P...) noexcept> : Signature<R (C::*)(P...)> {};

template <class Call>
struct CallOperator;
template <class L, class C, class R, class... P>
struct CallOperator<R (L::*)(C&, P...) const> : Signature<R (C::*)(P...)> {};
template <class L, class C, class R, class... P>
struct CallOperator<R (L::*)(C&, P...) const noexcept> : Signature<R (C::*)(P...)> {};
template <class F>
requires requires {
  &F::operator();
}
struct Signature<F> : CallOperator<decltype(&F::operator())> {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One parameter, read from its argument before the call. A parameter of
// type T or const T& is converted by value. A T& parameter is by reference:
// the value the member leaves in it is written back to the caller's value
// when it differs from what came in. Variant& reaches the caller's value
// itself, const Variant& reads it unconverted, and std::optional<T> may be
// left out (only at the end). A function whose one parameter is the Args
// sees the arguments as they came, unchecked.
template <class P>
class Slot {
  using D = std::remove_cvref_t<P>;

 public:
  Slot(const Args& a, std::size_t i) : value_(Convert<D>::from(a[i])) {}
  D& pass() noexcept { return value_; }
  void writeBack(const Args&, std::size_t) const noexcept {}

 private:
  D value_;
};

template <class T>
requires(!std::is_const_v<T> && !std::is_same_v<T, Variant> &&
         !IsOptional<T>::value) class Slot<T&> {
 public:
  Slot(const Args& a, std::size_t i) : value_(Convert<T>::from(a[i])), before_(value_) {}
  T& pass() noexcept { return value_; }
  void writeBack(const Args& a, std::size_t i) const {
    if (!(value_ == before_)) a[i] = Convert<T>::to(value_);
  }

 private:
  T value_;
  T before_;
};

template <class V>
requires std::is_same_v<std::remove_cvref_t<V>, Variant> && std::is_reference_v<V>
class Slot<V> {
 public:
  Slot(const Args& a, std::size_t i) : value_(&a[i]) {}
  V pass() const noexcept { return *value_; }
  void writeBack(const Args&, std::size_t) const noexcept {}

 private:
  Variant* value_;
};

template <class O>
requires IsOptional<std::remove_cvref_t<O>>::value class Slot<O> {
  using D = std::remove_cvref_t<O>;

 public:
  Slot(const Args& a, std::size_t i) {
    if (i < a.size() && !a[i].isMissing())
      value_.emplace(Convert<typename D::value_type>::from(a[i]));
  }
  D& pass() noexcept { return value_; }
  void writeBack(const Args&, std::size_t) const noexcept {}

 private:
  D value_;
};

template <std::size_t I, class P>
struct IndexedSlot : Slot<P> {
  explicit IndexedSlot(const Args& a) : Slot<P>(a, I) {}
};

// The slots of all parameters, read in declaration order (bases are built
// in the order they are listed), so the first argument that does not
// convert is the one that fails.
template <class Seq, class... P>
struct Slots;
template <std::size_t... I, class... P>
struct Slots<std::index_sequence<I...>, P...> : IndexedSlot<I, P>... {
  explicit Slots(const Args& a) : IndexedSlot<I, P>(a)... {}
};

// How many arguments must come: all but the trailing optional parameters.
template <class... P>
constexpr std::size_t requiredCount() {
  constexpr bool optional[] = {IsOptional<std::remove_cvref_t<P>>::value..., false};
  std::size_t n = sizeof...(P);
  while (n > 0 && optional[n - 1]) --n;
  return n;
}

// Parameter I's slot among the slots of a call.
template <std::size_t I, class P>
Slot<P>& slotOf(IndexedSlot<I, P>& slot) noexcept {
  return slot;
}

template <class R, class... P, class F, class Self, std::size_t... I>
Variant callConverted(const F& f, Self& target, const Args& a, std::index_sequence<I...>) {
  a.expect(requiredCount<P...>(), sizeof...(P));
  Slots<std::index_sequence<I...>, P...> held(a);
  if constexpr (std::is_void_v<R>) {
    std::invoke(f, target, slotOf<I>(held).pass()...);
    (slotOf<I>(held).writeBack(a, I), ...);
    return Variant();
  } else {
    Variant result =
        Convert<std::remove_cvref_t<R>>::to(std::invoke(f, target, slotOf<I>(held).pass()...));
    (slotOf<I>(held).writeBack(a, I), ...);
    return result;
  }
}

template <class T, class F, class R, class... P>
Variant call(const F& f, T& self, const Args& a, Types<P...>) {
  using Self = typename Signature<F>::Self;
  static_assert(std::is_base_of_v<Self, T>, "the bound function acts on another class");
  Self& target = self;
  if constexpr (std::is_same_v<Types<P...>, Types<const Args&>> ||
                std::is_same_v<Types<P...>, Types<Args&>>) {
    // The arguments as they came, for a member that answers any of them.
    Args raw = a;
    if constexpr (std::is_void_v<R>) {
      std::invoke(f, target, raw);
      return Variant();
    } else {
      return Convert<std::remove_cvref_t<R>>::to(std::invoke(f, target, raw));
    }
  } else {
    return callConverted<R, P...>(f, target, a, std::index_sequence_for<P...>{});
  }
}

// The handler of a bound function: the argument count, each parameter's
// conversion, the write-back of by-reference parameters and the result all
// come from its signature.
template <class T, class F>
std::function<Variant(T&, const Args&)> bind(F f) {
  using S = Signature<F>;
  return [f](T& self, const Args& a) {
    return call<T, F, typename S::Result>(f, self, a, typename S::Params{});
  };
}

}  // namespace binding

// Declares the members of a dispatch object once. Each member has a name, a
// dispatch id (its position from 1 in declaration order unless one is given;
// any id may be given, 0 included) and one bound function per call kind it
// answers. A bound function is a member function of the object or a
// function taking the object first; its C++ signature decides the argument
// count, the conversions and the write-back (see binding::Slot). A property
// put receives its indices first and the value last.
template <class T>
class DispatchTable {
 public:
  using Handler = std::function<Variant(T&, const Args&)>;

  struct Member {
    std::string_view name;
    DispId id;
    Handler method;  // also answers a property get when `get` is empty
    Handler get;
    Handler put;
    Handler putRef;
  };

  template <class F>
  DispatchTable& method(std::string_view name, F f, std::optional<DispId> id = {}) {
    member(name, id).method = binding::bind<T>(f);
    return *this;
  }
  template <class F>
  DispatchTable& get(std::string_view name, F f, std::optional<DispId> id = {}) {
    member(name, id).get = binding::bind<T>(f);
    return *this;
  }
  template <class F>
  DispatchTable& put(std::string_view name, F f, std::optional<DispId> id = {}) {
    member(name, id).put = binding::bind<T>(f);
    return *this;
  }
  template <class F>
  DispatchTable& putRef(std::string_view name, F f, std::optional<DispId> id = {}) {
    member(name, id).putRef = binding::bind<T>(f);
    return *this;
  }
  // A getter and setter pair, as the overloads of one C++ name usually are.
  template <class G, class S>
  DispatchTable& property(std::string_view name, G getter, S setter,
                          std::optional<DispId> id = {}) {
    Member& m = member(name, id);
    m.get = binding::bind<T>(getter);
    m.put = binding::bind<T>(setter);
    return *this;
  }

  // The same for a getter or setter whose C++ name is overloaded: the
  // signature picks the overload.
  template <class C, class R>
  DispatchTable& get(std::string_view name, R (C::*getter)(), std::optional<DispId> id = {}) {
    return get<decltype(getter)>(name, getter, id);
  }
  template <class C, class R>
  DispatchTable& get(std::string_view name, R (C::*getter)() const, std::optional<DispId> id = {}) {
    return get<decltype(getter)>(name, getter, id);
  }
  template <class C, class V>
  DispatchTable& put(std::string_view name, void (C::*setter)(V), std::optional<DispId> id = {}) {
    return put<decltype(setter)>(name, setter, id);
  }
  template <class C, class R, class V>
  DispatchTable& property(std::string_view name, R (C::*getter)(), void (C::*setter)(V),
                          std::optional<DispId> id = {}) {
    return property<decltype(getter), decltype(setter)>(name, getter, setter, id);
  }
  template <class C, class R, class V>
  DispatchTable& property(std::string_view name, R (C::*getter)() const, void (C::*setter)(V),
                          std::optional<DispId> id = {}) {
    return property<decltype(getter), decltype(setter)>(name, getter, setter, id);
  }

  DispId idOfName(std::string_view name) const {
    if (const Member* m = byName(name)) return m->id;
    throw Error::memberNotFound(name);
  }

  std::string_view nameOf(DispId id) const noexcept {
    const Member* m = find(id);
    return m ? m->name : std::string_view{};
  }

  Variant invoke(T& self, DispId id, CallKind kind, std::span<Variant> args) const {
    const Member* m = find(id);
    if (!m) throw Error::memberNotFound("#" + std::to_string(id));
    const Args a(m->name, args);
    if (const Handler* h = handlerFor(*m, kind)) return (*h)(self, a);
    throw Error::wrongArguments(m->name,
                                "the member cannot be used as " + std::string(callKindName(kind)));
  }

 private:
  // A method also answers a property get and the other way round; a put
  // and a put by reference stand in for each other.
  static const Handler* handlerFor(const Member& m, CallKind kind) noexcept {
    auto first = [](const Handler& a, const Handler& b) -> const Handler* {
      if (a) return &a;
      if (b) return &b;
      return nullptr;
    };
    switch (kind) {
      case CallKind::Method:
        return first(m.method, m.get);
      case CallKind::PropertyGet:
        return first(m.get, m.method);
      case CallKind::PropertyPut:
        return first(m.put, m.putRef);
      case CallKind::PropertyPutRef:
        return first(m.putRef, m.put);
    }
    return nullptr;
  }
  Member& member(std::string_view name, std::optional<DispId> id) {
    if (const Member* m = byName(name))
      return members_[static_cast<std::size_t>(m - members_.data())];
    members_.push_back(
        Member{name, id.value_or(static_cast<DispId>(members_.size() + 1)), {}, {}, {}, {}});
    index();
    return members_.back();
  }

  // Members are found by name through an open-addressed table of their
  // positions (plus one; 0 is a free slot), kept at most half full.
  void index() {
    std::size_t size = 8;
    while (size < 2 * members_.size()) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < members_.size(); ++i) {
      std::size_t at = foldedNameHash(members_[i].name) & (size - 1);
      while (slots_[at] != 0) at = (at + 1) & (size - 1);
      slots_[at] = static_cast<std::uint32_t>(i + 1);
    }
  }
  const Member* byName(std::string_view name) const noexcept {
    if (slots_.empty()) return nullptr;
    // A call site names its member by the same text every time: the member
    // it found last is tried first, by the address of that text. The hint
    // is only a guess, checked against the member's name, so a text that
    // moved or changed costs a lookup and never a wrong member.
    std::atomic<std::uint32_t>& hint =
        hints_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % hintCount];
    const std::uint32_t guess = hint.load(std::memory_order_relaxed);
    if (guess != 0 && guess <= members_.size()) {
      const Member& m = members_[guess - 1];
      if (m.name.size() == name.size() &&
          (m.name.data() == name.data() || equalsIgnoreCase(m.name, name))) {
        return &m;
      }
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = foldedNameHash(name) & mask; slots_[at] != 0; at = (at + 1) & mask) {
      const Member& m = members_[slots_[at] - 1];
      if (equalsIgnoreCase(m.name, name)) {
        hint.store(slots_[at], std::memory_order_relaxed);
        return &m;
      }
    }
    return nullptr;
  }
  const Member* find(DispId id) const noexcept {
    // Ids by position, the usual case, need no search.
    if (id >= 1 && static_cast<std::size_t>(id) <= members_.size() &&
        members_[static_cast<std::size_t>(id - 1)].id == id) {
      return &members_[static_cast<std::size_t>(id - 1)];
    }
    for (const Member& m : members_) {
      if (m.id == id) return &m;
    }
    return nullptr;
  }

  static constexpr std::size_t hintCount = 16;

  std::vector<Member> members_;
  std::vector<std::uint32_t> slots_;
  // Position plus one of the member a call site found last, by the address
  // of its name's text; 0 for none.
  std::unique_ptr<std::atomic<std::uint32_t>[]> hints_ =
      std::make_unique<std::atomic<std::uint32_t>[]>(hintCount);
};

// Implementation helper for an object whose dispatch face comes from a
// table: Derived provides `static const DispatchTable<Derived>& table();`.
template <class Derived, class... Is>
class DispatchObject : public Object<Is...> {
 public:
  DispId idOfName(std::string_view name) override { return Derived::table().idOfName(name); }
  std::string_view nameOf(DispId id) noexcept override { return Derived::table().nameOf(id); }
  Variant invoke(DispId id, CallKind kind, std::span<Variant> args) override {
    return Derived::table().invoke(static_cast<Derived&>(*this), id, kind, args);
  }
};

}  // namespace kelvo::com
