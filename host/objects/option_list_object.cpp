/*
 * Finds the host's own option list behind a value; the pointer returned belongs to that list and
 * must not outlive it.
 */
#include "host/objects/option_list_object.h"

namespace kelvo::host {

const std::vector<Option>* optionsOf(const com::Variant& value) {
  if (value.deref().kind() != com::Variant::Kind::Object) return nullptr;
  const com::Ptr<OptionList> list = com::query<OptionList>(value.toObject());
  auto* own = dynamic_cast<OptionListObject*>(list.get());
  return own ? &own->options() : nullptr;
}

}  // namespace kelvo::host
