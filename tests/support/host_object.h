#pragma once

// The part every object of the recording host shares: its name in the log,
// the shared state, and the one way a call is answered (its script, else the
// object's own answer). Calls by name are entered in the log by
// com::DispatchObject; calls through an interface's own members enter
// themselves here, through call().
//
// The host's objects are not the plug-in module's: a test binary links both,
// so a host object takes itself out of the binary's count of live objects,
// and DllCanUnloadNow answers for the plug-in's objects alone.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tests/support/host_state.h"

namespace kelvo::testing {

class HostObject {
 public:
  // The object's own answer to a call, given its arguments.
  using Own = std::function<com::Variant(com::Args& args)>;

 protected:
  HostObject(std::shared_ptr<HostState> state, std::string name);
  ~HostObject();
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  // The member's script, else the object's own answer, run on `args`.
  com::Variant answer(com::Args& args, const Own& own) const;

  // A call through the interface: entered in the log with `args`, answered,
  // and its answer turned into the member's result by `convert` (which may
  // also write by-reference arguments back) before the call counts as ended.
  template <class Convert>
  auto call(std::string_view member, com::CallKind kind, std::span<com::Variant> args,
            const Own& own, Convert convert) {
    using Out = decltype(convert(std::declval<const com::Variant&>()));
    if constexpr (std::is_void_v<Out>) {
      state_->log.run(name_, member, kind, args, [&] {
        com::Args a(member, args);
        convert(answer(a, own));
        return com::Variant();
      });
    } else {
      std::optional<Out> out;
      state_->log.run(name_, member, kind, args, [&] {
        com::Args a(member, args);
        com::Variant result = answer(a, own);
        out.emplace(convert(result));
        return result;
      });
      return std::move(*out);
    }
  }
  void call(std::string_view member, com::CallKind kind, std::span<com::Variant> args,
            const Own& own) {
    call(member, kind, args, own, [](const com::Variant&) {});
  }

  // A handler of T's dispatch table: min..max arguments, answered by the
  // member's script, else by T's own answer `own`.
  template <class T>
  static auto byName(std::size_t min, std::size_t max, com::Variant (T::*own)(com::Args&)) {
    return [min, max, own](T& self, com::Args& args) {
      args.expect(min, max);
      const HostObject& host = self;
      return host.answer(args, [&self, own](com::Args& a) { return (self.*own)(a); });
    };
  }

  std::shared_ptr<HostState> state_;
  std::string name_;
};

// The object a value refers to, as interface I: none for an empty value or
// an empty reference; an object without I fails with no-such-interface.
template <class I>
com::Ptr<I> objectAs(const com::Variant& value) {
  const com::Ptr<com::Unknown> object = value.toObject();
  if (!object) return {};
  return com::require<I>(object);
}

}  // namespace kelvo::testing
