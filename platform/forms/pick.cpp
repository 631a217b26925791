/*
 * Moves a list's pick and then runs its handler, storing the index first so that a handler reading
 * index() sees the new pick.
 */
#include "platform/forms/pick.h"

#include "platform/com/error.h"
#include "platform/forms/guard.h"

namespace kelvo::forms {

void Pick::byCode(int index, int count, const std::function<void()>& show) {
  if (index < -1 || index >= count) throw com::Error::invalidPropertyValue();
  const bool changed = index != index_;
  index_ = index;
  show();
  if (changed && handler_) handler_();
}

void Pick::byUser(int index) {
  if (index == index_) return;
  index_ = index;
  if (handler_) guard(handler_);
}

}  // namespace kelvo::forms
