#include "platform/forms/form.h"

#include <algorithm>

namespace kelvo::forms {

void LoadedForms::added(Form* form) {
  forms_.push_back(form);
}

void LoadedForms::removed(Form* form) noexcept {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (lastActive_ == form) lastActive_ = nullptr;
}

}  // namespace kelvo::forms
