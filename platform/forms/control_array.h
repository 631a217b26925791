#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/error.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace kelvo::forms {

// An indexed group of like controls of one window: AnAus(0), AnAus(1), ...
// createControls() adds each control, named with arrayName("AnAus", i).
// Touching the group while its window is not loaded loads the window first;
// an element is a pinned handle, which fails with object-variable-not-set
// once its window is gone.
template <class T>
class ControlArray {
 public:
  explicit ControlArray(Form* form) noexcept : form_(*form) {}
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Adds a control of the window being loaded; the controls of an earlier
  // window are forgotten first.
  void add(T* control) {
    if (life_.expired()) {
      items_.clear();
      life_ = form_.windowLife();
    }
    items_.push_back(control);
  }

  // Outside the group fails with the toolkit's subscript-out-of-range error.
  ControlPin<T> operator()(std::size_t i) const {
    loaded();
    if (i >= items_.size()) throw com::Error::subscriptOutOfRange();
    return ControlPin<T>(items_[i], life_);
  }
  std::size_t size() const {
    loaded();
    return items_.size();
  }

 private:
  void loaded() const {
    if (life_.expired()) form_.load();
    if (life_.expired()) throw com::Error::objectNotSet();
  }

  Form& form_;
  std::vector<T*> items_;
  std::weak_ptr<const void> life_;
};

// "AnAus(0)": the object name of element i of a control array.
inline std::string arrayName(const std::string& name, std::size_t i) {
  return name + "(" + std::to_string(i) + ")";
}

}  // namespace kelvo::forms
