#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

#include "platform/com/module_count.h"
#include "platform/com/unknown.h"

namespace kelvo::com {

namespace detail {

template <class I, class = void>
struct BaseOf {
  using type = void;
};
template <class I>
struct BaseOf<I, std::void_t<typename I::Base>> {
  using type = typename I::Base;
};

// The interface pointer of `self` for iid, walking I's chain of base
// interfaces (an interface names its base as `using Base = ...;`).
template <class I, class Self>
void* castTo(Self* self, const Guid& iid) noexcept {
  I* p = static_cast<I*>(self);
  if (I::iid == iid) return p;
  using B = typename BaseOf<I>::type;
  if constexpr (!std::is_void_v<B>) {
    return castTo<B>(p, iid);
  } else {
    return nullptr;
  }
}

template <class... Is>
struct First;
template <class I, class... Is>
struct First<I, Is...> {
  using type = I;
};

}  // namespace detail

// Implementation helper: answers queryInterface for the listed interfaces
// (and their bases), counts references and the module's live objects.
// Create with make<T>(...).
//
// The object is counted by the binary that constructs it and taken off that
// same count when it dies. The two need not run in one binary: a class
// exported by a shared platform library has its destructor there, while its
// constructor is inlined into the module that creates it.
template <class... Is>
class Object : public Is... {
 public:
  Object() noexcept : count_(moduleCount()) { count_.objectCreated(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { count_.objectDestroyed(); }

  void* queryInterface(const Guid& iid) noexcept override {
    void* r = nullptr;
    if (iid == Unknown::iid) {
      r = static_cast<Unknown*>(static_cast<typename detail::First<Is...>::type*>(this));
    } else {
      ((r = r ? r : detail::castTo<Is>(this, iid)), ...);
    }
    if (r) addRef();
    return r;
  }
  std::uint32_t addRef() noexcept override { return countUp(); }
  std::uint32_t release() noexcept override {
    const std::uint32_t left = countDown();
    if (left == 0) delete this;
    return left;
  }

  // The object's identity (its Unknown interface) without a new reference.
  Unknown* unknown() noexcept {
    return static_cast<Unknown*>(static_cast<typename detail::First<Is...>::type*>(this));
  }

 protected:
  // The count of the binary that constructed the object.
  ModuleCount& ownerCount() const noexcept { return count_; }
  // The object's reference count, one up or down; each answers the new count.
  std::uint32_t countUp() noexcept { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  std::uint32_t countDown() noexcept { return refs_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

 private:
  ModuleCount& count_;
  std::atomic<std::uint32_t> refs_{0};
};

// An object that lives as long as its module and is never deleted through
// its references; while anyone holds a reference, the module stays locked.
template <class Base>
class ModuleOwned : public Base {
 public:
  // Its module owns it: it is not one of the live objects handed out, so the
  // count that Object keeps for it is taken back here.
  template <class... Args>
  explicit ModuleOwned(Args&&... args) : Base(std::forward<Args>(args)...) {
    this->ownerCount().objectDestroyed();
  }
  ~ModuleOwned() override { this->ownerCount().objectCreated(); }

  // The same reference count as any object's; its last release unlocks the
  // module instead of deleting the object.
  std::uint32_t addRef() noexcept override {
    const std::uint32_t n = this->countUp();
    if (n == 1) this->ownerCount().lock();
    return n;
  }
  std::uint32_t release() noexcept override {
    const std::uint32_t left = this->countDown();
    if (left == 0) this->ownerCount().unlock();
    return left;
  }
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
  return Ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace kelvo::com
