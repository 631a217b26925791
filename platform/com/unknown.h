#pragma once

#include <cstdint>
#include <utility>

#include "platform/com/error.h"
#include "platform/com/guid.h"

namespace kelvo::com {

// The root of every interface: reference counting and the question for
// another interface of the same object.
struct Unknown {
  static constexpr Guid iid = Guid::parse("{00000000-0000-0000-C000-000000000046}");

  // Answers the interface with one more reference, or nullptr when the
  // object does not implement it.
  virtual void* queryInterface(const Guid& iid) noexcept = 0;
  virtual std::uint32_t addRef() noexcept = 0;
  virtual std::uint32_t release() noexcept = 0;

 protected:
  ~Unknown() = default;
};

// Intrusive smart pointer over a reference-counted interface.
template <class T>
class Ptr {
 public:
  Ptr() noexcept = default;
  Ptr(std::nullptr_t) noexcept {}
  // Takes a new reference to p.
  explicit Ptr(T* p) noexcept : p_(p) {
    if (p_) p_->addRef();
  }
  // Adopts a reference the caller already owns.
  static Ptr adopt(T* p) noexcept {
    Ptr r;
    r.p_ = p;
    return r;
  }
  Ptr(const Ptr& o) noexcept : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ptr(const Ptr<U>& o) noexcept requires std::is_convertible_v<U*, T*>
      : Ptr(static_cast<T*>(o.get())) {}
  ~Ptr() { reset(); }

  Ptr& operator=(Ptr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  void reset() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->release();
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  T* detach() noexcept { return std::exchange(p_, nullptr); }

  friend bool operator==(const Ptr& a, const Ptr& b) noexcept { return a.p_ == b.p_; }

 private:
  T* p_ = nullptr;
};

// Asks an object for interface I; empty when it does not implement it.
template <class I, class T>
Ptr<I> query(T* object) noexcept {
  if (!object) return {};
  return Ptr<I>::adopt(static_cast<I*>(object->queryInterface(I::iid)));
}
template <class I, class T>
Ptr<I> query(const Ptr<T>& object) noexcept {
  return query<I>(object.get());
}

// As query, but an object without the interface fails with the
// no-such-interface error and an empty reference with "object not set".
template <class I, class T>
Ptr<I> require(const Ptr<T>& object) {
  if (!object) throw Error::objectNotSet();
  Ptr<I> r = query<I>(object.get());
  if (!r) throw Error::noInterface();
  return r;
}

// Identity of an object: its Unknown interface, as queryInterface answers it.
template <class T>
Unknown* identity(const Ptr<T>& object) noexcept {
  if (!object) return nullptr;
  auto* u = static_cast<Unknown*>(object->queryInterface(Unknown::iid));
  if (u) u->release();
  return u;
}

}  // namespace kelvo::com
