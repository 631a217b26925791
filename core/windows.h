#pragma once

// The module's window objects. Each exists once per loaded module and is
// created on first use, without loading its window; it lives until the
// module unloads.

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/forms/form.h"

namespace kelvo {

class WindowObjects {
 public:
  WindowObjects() = default;
  WindowObjects(const WindowObjects&) = delete;
  WindowObjects& operator=(const WindowObjects&) = delete;
  // Destroys every window object, newest first, as unloading the module does.
  ~WindowObjects() {
    while (!slots_.empty()) slots_.pop_back();
  }

  template <class W>
  W& get() {
    for (const Slot& slot : slots_) {
      if (slot.type == typeid(W)) return static_cast<W&>(*slot.form);
    }
    auto created = std::make_unique<W>();
    W& window = *created;
    slots_.push_back(Slot{typeid(W), std::move(created)});
    return window;
  }

 private:
  struct Slot {
    std::type_index type;
    std::unique_ptr<forms::Form> form;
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
