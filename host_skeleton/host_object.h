#pragma once

// The one skeleton of every host object, shared by the reference host and
// the tests' recording host. An object is
//
//   HostObject<Behaviour, Interface>
//
// where HostMembers<Interface> (one header per interface in this folder)
// lists the interface's members by name and implements its C++ members.
// Every call, by name or through the interface, is entered in the call log
// once and then answered by the behaviour, which implements the members
// with the interface's signatures as plain functions. A behaviour derives
// from its host's base, which names the log and the object
// (`com::CallLog& callLog()`, `std::string_view logName()`) and may answer
// a call in front of the behaviour (`scriptFor(member)`: a pointer to a
// callable on com::Args&, or null).

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/com/call_args.h"
#include "platform/com/call_log.h"
#include "platform/com/dispatch.h"

namespace kelvo {

// Specialised for each interface a host implements: `bind(table)` declares
// its members by name for a behaviour B, in the interface's order, and
// `Face<Core>` implements its C++ members on the core below.
template <class Interface>
struct HostMembers;

// An interface without C++ members of its own: reached by name only.
template <class Core>
class NoFace : public Core {
 public:
  using Core::Core;
};

template <class B, class... Is>
class HostCore : public com::Object<Is...>, public B {
  using First = typename com::detail::First<Is...>::type;

 public:
  using B::B;

  static const com::DispatchTable<B>& table() {
    static const com::DispatchTable<B> t = [] {
      com::DispatchTable<B> d;
      HostMembers<First>::bind(d);
      return d;
    }();
    return t;
  }

  com::DispId idOfName(std::string_view name) override { return table().idOfName(name); }
  std::string_view nameOf(com::DispId id) noexcept override { return table().nameOf(id); }
  com::Variant invoke(com::DispId id, com::CallKind kind, std::span<com::Variant> args) override {
    const std::string_view member = table().nameOf(id);
    return B::callLog().run(B::logName(), member, kind, args,
                            [&] { return answer(id, member, kind, args); });
  }

 protected:
  // A call through the interface: entered like a call by name with the
  // arguments as tagged values (com::out(x) for one by reference), answered,
  // and its answer converted to R and the by-reference arguments written
  // back before the call counts as ended, so a conversion that fails fails
  // the call in the log.
  template <class R = void, class... A>
  R call(std::string_view member, com::CallKind kind, const A&... a) {
    com::CallArgs<A...> args(a...);
    const com::DispId id = table().idOfName(member);
    std::optional<std::conditional_t<std::is_void_v<R>, int, R>> result;
    B::callLog().run(B::logName(), member, kind, args.span(), [&] {
      com::Variant answered = answer(id, member, kind, args.span());
      if constexpr (!std::is_void_v<R>) result.emplace(com::Convert<R>::from(answered));
      args.writeBack(a...);
      return answered;
    });
    if constexpr (!std::is_void_v<R>) return std::move(*result);
  }

 private:
  com::Variant answer(com::DispId id, std::string_view member, com::CallKind kind,
                      std::span<com::Variant> args) {
    if constexpr (requires(B & b) { b.scriptFor(member); }) {
      if (const auto script = B::scriptFor(member)) {
        com::Args a(member, args);
        return (*script)(a);
      }
    }
    return table().invoke(*this, id, kind, args);
  }
};

template <class B, class... Is>
using HostObject = typename HostMembers<typename com::detail::First<Is...>::type>::template Face<
    HostCore<B, Is...>>;

}  // namespace kelvo
