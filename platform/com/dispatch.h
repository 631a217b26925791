#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/export.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace com {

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
  static constexpr Guid iid = "{00020400-0000-0000-C000-000000000046}"_guid;

  // Fails with the member-not-found error that names the member.
  virtual DispId idOfName(std::string_view name) = 0;
  virtual Variant invoke(DispId id, CallKind kind, std::span<Variant> args) = 0;
  // The declared name of a member, for logs; empty for an unknown id.
  virtual std::string_view nameOf(DispId id) noexcept = 0;

 protected:
  ~IDispatch() = default;
};

// ASCII case-insensitive equality, without allocating.
KELVO_COM_API bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;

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
  void expect(std::size_t min, std::size_t max) const;
  void expect(std::size_t n) const { expect(n, n); }
  // Argument i, or `fallback` when it was left out.
  const Variant& optional(std::size_t i, const Variant& fallback) const noexcept;
  std::string_view member() const noexcept { return member_; }

 private:
  [[noreturn]] void throwNotPassed(std::size_t i) const;

  std::string_view member_;
  std::span<Variant> args_;
};

// Declares the members of a dispatch object once. Each member has a name, a
// dispatch id (its position from 1 in declaration order unless one is given;
// any id may be given, 0 included) and one handler per call kind it answers.
template <class T>
class DispatchTable {
 public:
  using Handler = std::function<Variant(T&, Args&)>;
  using Setter = std::function<void(T&, Args&)>;

  struct Member {
    std::string_view name;
    DispId id;
    Handler method;  // also answers a property get when `get` is empty
    Handler get;
    Setter put;
    Setter putRef;
  };

  DispatchTable& method(std::string_view name, Handler h, std::optional<DispId> id = {}) {
    member(name, id).method = std::move(h);
    return *this;
  }
  DispatchTable& get(std::string_view name, Handler h, std::optional<DispId> id = {}) {
    member(name, id).get = std::move(h);
    return *this;
  }
  DispatchTable& put(std::string_view name, Setter h, std::optional<DispId> id = {}) {
    member(name, id).put = std::move(h);
    return *this;
  }
  DispatchTable& putRef(std::string_view name, Setter h, std::optional<DispId> id = {}) {
    member(name, id).putRef = std::move(h);
    return *this;
  }

  DispId idOfName(std::string_view name) const {
    for (const Member& m : members_) {
      if (equalsIgnoreCase(m.name, name)) return m.id;
    }
    throw Error::memberNotFound(name);
  }

  std::string_view nameOf(DispId id) const noexcept {
    const Member* m = find(id);
    return m ? m->name : std::string_view{};
  }

  Variant invoke(T& self, DispId id, CallKind kind, std::span<Variant> args) const {
    const Member* m = find(id);
    if (!m) throw Error::memberNotFound("#" + std::to_string(id));
    Args a(m->name, args);
    switch (kind) {
      case CallKind::Method:
        if (m->method) return m->method(self, a);
        if (m->get) return m->get(self, a);
        break;
      case CallKind::PropertyGet:
        if (m->get) return m->get(self, a);
        if (m->method) return m->method(self, a);
        break;
      case CallKind::PropertyPut:
        if (m->put) return m->put(self, a), Variant();
        if (m->putRef) return m->putRef(self, a), Variant();
        break;
      case CallKind::PropertyPutRef:
        if (m->putRef) return m->putRef(self, a), Variant();
        if (m->put) return m->put(self, a), Variant();
        break;
    }
    throw Error::wrongArguments(m->name,
                                "the member cannot be used as " + std::string(callKindName(kind)));
  }

 private:
  Member& member(std::string_view name, std::optional<DispId> id) {
    for (Member& m : members_) {
      if (equalsIgnoreCase(m.name, name)) return m;
    }
    members_.push_back(
        Member{name, id.value_or(static_cast<DispId>(members_.size() + 1)), {}, {}, {}, {}});
    return members_.back();
  }
  const Member* find(DispId id) const noexcept {
    for (const Member& m : members_) {
      if (m.id == id) return &m;
    }
    return nullptr;
  }

  std::vector<Member> members_;
};

class CallLog;

// Implementation helper for an object whose dispatch face comes from a
// table: Derived provides `static const DispatchTable<Derived>& table();`.
// When a call log is attached, every call by name is entered in it first
// (and fails there when the log was told to fail it).
template <class Derived, class... Is>
class DispatchObject : public Object<Is...> {
 public:
  DispId idOfName(std::string_view name) override { return Derived::table().idOfName(name); }
  std::string_view nameOf(DispId id) noexcept override { return Derived::table().nameOf(id); }
  Variant invoke(DispId id, CallKind kind, std::span<Variant> args) override;

  // Calls by name are entered in `log` under `objectName` from now on.
  void attachLog(CallLog* log, std::string objectName) {
    log_ = log;
    logName_ = std::move(objectName);
  }

 protected:
  CallLog* log_ = nullptr;
  std::string logName_;
};

}  // namespace com

#include "platform/com/call_log.h"

namespace com {

template <class Derived, class... Is>
Variant DispatchObject<Derived, Is...>::invoke(DispId id, CallKind kind, std::span<Variant> args) {
  const auto& t = Derived::table();
  if (!log_) return t.invoke(static_cast<Derived&>(*this), id, kind, args);
  return log_->run(logName_, t.nameOf(id), kind, args,
                   [&] { return t.invoke(static_cast<Derived&>(*this), id, kind, args); });
}

}  // namespace com
