#include "platform/forms/form.h"

#include <algorithm>

#include "platform/com/error.h"

namespace forms {

const std::string& LoadedForms::name(std::size_t i) const {
  if (i >= forms_.size()) {
    throw com::Error::subscriptOutOfRange();
  }
  return forms_[i]->name();
}

void LoadedForms::added(Form* form) {
  forms_.push_back(form);
}

void LoadedForms::removed(Form* form) noexcept {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (lastActive_ == form) lastActive_ = nullptr;
}

}  // namespace forms
