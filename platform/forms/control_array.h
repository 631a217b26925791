#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/com/error.h"

namespace forms {

// An indexed group of like controls: AnAus(0), AnAus(1), ... Name each
// control with arrayName("AnAus", i). The controls belong to their window.
template <class T>
class ControlArray {
 public:
  // Outside the group fails with the toolkit's subscript-out-of-range error.
  T* operator()(std::size_t i) const {
    if (i >= items_.size()) {
      throw com::Error::subscriptOutOfRange();
    }
    return items_[i];
  }
  std::size_t size() const noexcept { return items_.size(); }
  void add(T* control) { items_.push_back(control); }
  // Forgets the controls (their window is being unloaded).
  void clear() noexcept { items_.clear(); }
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }

 private:
  std::vector<T*> items_;
};

// "AnAus(0)": the object name of element i of a control array.
inline std::string arrayName(const std::string& name, std::size_t i) {
  return name + "(" + std::to_string(i) + ")";
}

}  // namespace forms
