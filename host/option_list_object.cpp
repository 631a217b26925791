/*
 * Keeps options in the order they were added and answers them by position. The interface methods
 * only pack their arguments and call self by member name; the handlers in the dispatch table do
 * the work on the stored options.
 */
#include "host/option_list_object.h"

#include <array>

namespace kelvo::host {

using com::CallKind;
using com::Variant;

OptionListObject::OptionListObject(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "OptionList") {}

// Positions count from 1: with three options, 3 reads element 2, while 0 and 4 fail. An empty list
// rejects every index.
const Option& OptionListObject::option(const Variant& index) const {
  const std::int32_t i = index.toI4();
  if (i < 1 || i > static_cast<std::int32_t>(options_.size())) {
    throw com::Error(
        com::codes::subscriptOutOfRange,
        "option " + std::to_string(i) + " is outside 1.." + std::to_string(options_.size()));
  }
  return options_[static_cast<std::size_t>(i - 1)];
}

void OptionListObject::AddOption(Variant& caption, Variant& key) {
  // The arguments refer to the caller's two variants instead of holding copies.
  std::array<Variant, 2> args{Variant::byRef(caption), Variant::byRef(key)};
  self("AddOption", CallKind::Method, args);
}

std::int32_t OptionListObject::Count() {
  return self("Count", CallKind::PropertyGet).toI4();
}

Variant OptionListObject::Caption(std::int32_t index) {
  std::array<Variant, 1> args{Variant(index)};
  return self("Caption", CallKind::PropertyGet, args);
}

Variant OptionListObject::Key(std::int32_t index) {
  std::array<Variant, 1> args{Variant(index)};
  return self("Key", CallKind::PropertyGet, args);
}

const com::DispatchTable<OptionListObject>& OptionListObject::table() {
  // Built once, on first use, and shared by all option lists, so each handler gets its list as the
  // parameter o.
  static const com::DispatchTable<OptionListObject> t = [] {
    using T = OptionListObject;
    com::DispatchTable<T> d;
    d.method("AddOption", [](T& o, com::Args& a) {
      // The argument count is checked before a[0] and a[1] are read.
      a.expect(2);
      o.options_.push_back(Option{a[0], a[1]});
      return Variant();
    });
    d.get("Count", [](T& o, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(o.options_.size()));
    });
    d.get("Caption", [](T& o, com::Args& a) {
      a.expect(1);
      return o.option(a[0]).caption;
    });
    d.get("Key", [](T& o, com::Args& a) {
      a.expect(1);
      return o.option(a[0]).key;
    });
    return d;
  }();
  return t;
}

const std::vector<Option>* optionsOf(const Variant& value) {
  // The value may be a reference to another variant, so the kind is tested behind it; anything but
  // an object gives null.
  if (value.deref().kind() != Variant::Kind::Object) return nullptr;
  const com::Ptr<OptionList> list = com::query<OptionList>(value.toObject());
  auto* own = dynamic_cast<OptionListObject*>(list.get());
  return own ? &own->options() : nullptr;
}

}  // namespace kelvo::host
