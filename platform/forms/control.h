#pragma once

// Handles to the controls of a window. A window class holds each control as
// a member handle bound to its form; createControls() assigns the widget it
// creates. Touching a control through its member handle while the window is
// not loaded loads it (hidden, running its Load steps) first, as the classic
// toolkit does, so the member never reaches a widget of an unloaded window.
//
// A pinned handle (pin(), and the elements of a ControlArray) stays with the
// window that was loaded when it was taken: once that window is gone
// (unloaded, or closed through its title bar), touching it fails with the
// object-variable-not-set error instead of reaching a destroyed widget.

#include <memory>

#include "platform/com/error.h"
#include "platform/forms/form.h"

namespace kelvo::forms {

template <class T>
class ControlPin {
 public:
  ControlPin() = default;
  ControlPin(T* widget, std::weak_ptr<const void> life) : widget_(widget), life_(std::move(life)) {}

  // Fails with the object-variable-not-set error once its window is gone.
  T* get() const {
    if (!widget_ || life_.expired()) throw com::Error::objectNotSet();
    return widget_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }

 private:
  T* widget_ = nullptr;
  std::weak_ptr<const void> life_;
};

template <class T>
class Control {
 public:
  explicit Control(Form* form) noexcept : form_(*form) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Binds the handle to a control of the window being loaded.
  Control& operator=(T* widget) noexcept {
    widget_ = widget;
    life_ = form_.windowLife();
    return *this;
  }

  // The control, loading its window first when it is not loaded. A control
  // the window has not created (yet) fails with object-variable-not-set.
  T* get() const {
    if (life_.expired()) form_.load();
    if (!widget_ || life_.expired()) throw com::Error::objectNotSet();
    return widget_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // Passes the handle where a widget is taken, as get() does.
  operator T*() const { return get(); }

  // A handle that stays with the window loaded now.
  ControlPin<T> pin() const {
    T* widget = get();
    return ControlPin<T>(widget, life_);
  }

 private:
  Form& form_;
  T* widget_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace kelvo::forms
