#pragma once

// The part every object of the reference host shares: the host state it
// works on and its name in the call log. Calls by name are entered in the
// log by com::DispatchObject; the members of an interface's own vtable
// forward to the same dispatch table through self(), so each call from the
// plug-in is entered once, whichever way it came, and a failure order of the
// log fails it either way.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/host_state.h"
#include "platform/com/dispatch.h"

namespace kelvo::host {

template <class Derived, class... Is>
class HostObject : public com::DispatchObject<Derived, Is...> {
 protected:
  HostObject(std::shared_ptr<HostState> state, std::string name) : state_(std::move(state)) {
    this->attachLog(&state_->calls, std::move(name));
  }

  // The member called through the dispatch table, entered in the log.
  com::Variant self(std::string_view member, com::CallKind kind,
                    std::span<com::Variant> args = {}) {
    return this->invoke(Derived::table().idOfName(member), kind, args);
  }

  std::shared_ptr<HostState> state_;
};

// The object a value refers to, as interface I: none for an empty value; an
// object without I fails with the no-such-interface error.
template <class I>
com::Ptr<I> objectAs(const com::Variant& value) {
  const com::Ptr<com::Unknown> object = value.toObject();
  if (!object) return {};
  return com::require<I>(object);
}

}  // namespace kelvo::host
