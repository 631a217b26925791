#pragma once

// The module's window objects. Each exists once per loaded module and is
// created on first use, without loading its window; it lives until the
// module unloads.

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace kelvo {

class WindowObjects {
 public:
  WindowObjects() = default;
  WindowObjects(const WindowObjects&) = delete;
  WindowObjects& operator=(const WindowObjects&) = delete;
  ~WindowObjects() { destroyAll(); }

  template <class W>
  W& get() {
    for (auto& slot : slots_) {
      if (slot.type == typeid(W)) return *static_cast<W*>(slot.object.get());
    }
    W* created = new W();
    slots_.push_back(Slot{typeid(W), Owned(created, [](void* p) { delete static_cast<W*>(p); })});
    return *created;
  }

  template <class W>
  bool exists() const noexcept {
    for (const auto& slot : slots_) {
      if (slot.type == typeid(W)) return true;
    }
    return false;
  }

  // Destroys every window object, newest first, as unloading the module does.
  void destroyAll() noexcept {
    while (!slots_.empty()) slots_.pop_back();
  }

 private:
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  struct Slot {
    std::type_index type;
    Owned object;
  };
  std::vector<Slot> slots_;
};

// This module's window objects.
WindowObjects& windowObjects() noexcept;

// The window object W of this module, created on first use (not loaded).
template <class W>
W& theWindow() {
  return windowObjects().get<W>();
}

}  // namespace kelvo
