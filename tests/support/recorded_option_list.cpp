/*
 * Keeps options in the order they were added and answers them by 1-based index. Each interface
 * member packs its arguments into Variants and gives them to call with one of the own handlers.
 * The dispatch table binds those same handlers to names, so both ways in work on one options_
 * list.
 */
#include "tests/support/recorded_option_list.h"

#include <array>

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedOptionList::RecordedOptionList(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "OptionList") {
  attachLog(&state_->log, name_);
}

const RecordedOption& RecordedOptionList::option(const Variant& index) const {
  const std::int32_t i = index.toI4();
  // With two options, 1 and 2 map to positions 0 and 1, while 0 and 3 throw. The lower bound is
  // tested first because a negative cast to size_t would be huge.
  if (i < 1 || static_cast<std::size_t>(i) > options_.size()) {
    throw com::Error(com::codes::subscriptOutOfRange,
                     "Subscript out of range: " + std::to_string(i));
  }
  return options_[static_cast<std::size_t>(i - 1)];
}

Variant RecordedOptionList::ownAddOption(com::Args& a) {
  // Nothing checks for an equal key or caption, so a duplicate becomes another entry and raises
  // the count.
  options_.push_back(RecordedOption{a[0], a[1]});
  return Variant();
}
Variant RecordedOptionList::ownCount(com::Args&) {
  return Variant(static_cast<std::int32_t>(options_.size()));
}
Variant RecordedOptionList::ownCaption(com::Args& a) {
  return option(a[0]).caption;
}
Variant RecordedOptionList::ownKey(com::Args& a) {
  return option(a[0]).key;
}

void RecordedOptionList::AddOption(Variant& caption, Variant& key) {
  // Passing by reference lets a script write back into the caller's caption and key.
  std::array<Variant, 2> args{Variant::byRef(caption), Variant::byRef(key)};
  call("AddOption", CallKind::Method, args, [this](com::Args& a) { return ownAddOption(a); });
}

std::int32_t RecordedOptionList::Count() {
  return call(
      "Count", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownCount(a); },
      [](const Variant& r) { return r.toI4(); });
}

Variant RecordedOptionList::Caption(std::int32_t index) {
  std::array<Variant, 1> args{Variant(index)};
  return call(
      "Caption", CallKind::PropertyGet, args, [this](com::Args& a) { return ownCaption(a); },
      [](const Variant& r) { return r; });
}

Variant RecordedOptionList::Key(std::int32_t index) {
  std::array<Variant, 1> args{Variant(index)};
  return call(
      "Key", CallKind::PropertyGet, args, [this](com::Args& a) { return ownKey(a); },
      [](const Variant& r) { return r; });
}

const com::DispatchTable<RecordedOptionList>& RecordedOptionList::table() {
  // Built once, on the first call, and shared by all instances; the handlers get their object
  // separately.
  static const com::DispatchTable<RecordedOptionList> t = [] {
    using T = RecordedOptionList;
    com::DispatchTable<T> d;
    // The numbers must agree with what a handler reads: ownAddOption uses a[0] and a[1] without
    // checking the count itself.
    d.method("AddOption", byName<T>(2, 2, &T::ownAddOption));
    d.get("Count", byName<T>(0, 0, &T::ownCount));
    d.get("Caption", byName<T>(1, 1, &T::ownCaption));
    d.get("Key", byName<T>(1, 1, &T::ownKey));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
