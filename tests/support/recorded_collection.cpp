#include "tests/support/recorded_collection.h"

#include <array>

#include "platform/com/module_count.h"

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedCollection::RecordedCollection(std::shared_ptr<HostState> state, std::string name)
    : HostObject(std::move(state), std::move(name)), store_(com::make<com::Collection>()) {
  attachLog(&state_->log, name_);
  // The store is part of this host object and is not counted either.
  com::moduleCount().objectDestroyed();
}

RecordedCollection::~RecordedCollection() {
  com::moduleCount().objectCreated();
}

Variant RecordedCollection::ownAdd(com::Args& a) {
  store_->add(a[0], a.size() > 1 ? a[1] : Variant::missing());
  return Variant();
}
Variant RecordedCollection::ownCount(com::Args&) {
  return Variant(store_->count());
}
Variant RecordedCollection::ownItem(com::Args& a) {
  return store_->item(a[0]);
}
Variant RecordedCollection::ownRemove(com::Args& a) {
  store_->remove(a[0]);
  return Variant();
}
Variant RecordedCollection::ownEnum(com::Args&) {
  return Variant(store_->items());
}

void RecordedCollection::add(const Variant& item, const Variant& key) {
  std::array<Variant, 2> args{item, key};
  call("Add", CallKind::Method, std::span(args).first(key.isMissing() ? 1 : 2),
       [this](com::Args& a) { return ownAdd(a); });
}

std::int32_t RecordedCollection::count() {
  return call(
      "Count", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownCount(a); },
      [](const Variant& r) { return r.toI4(); });
}

Variant RecordedCollection::item(const Variant& indexOrKey) {
  std::array<Variant, 1> args{indexOrKey};
  return call(
      "Item", CallKind::PropertyGet, args, [this](com::Args& a) { return ownItem(a); },
      [](const Variant& r) { return r; });
}

void RecordedCollection::remove(const Variant& indexOrKey) {
  std::array<Variant, 1> args{indexOrKey};
  call("Remove", CallKind::Method, args, [this](com::Args& a) { return ownRemove(a); });
}

std::vector<Variant> RecordedCollection::items() {
  return call(
      "_NewEnum", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownEnum(a); },
      [](const Variant& r) { return r.items(); });
}

const com::DispatchTable<RecordedCollection>& RecordedCollection::table() {
  static const com::DispatchTable<RecordedCollection> t = [] {
    using T = RecordedCollection;
    com::DispatchTable<T> d;
    d.method("Add", byName<T>(1, 2, &T::ownAdd));
    d.get("Count", byName<T>(0, 0, &T::ownCount));
    d.get("Item", byName<T>(1, 1, &T::ownItem));
    d.method("Remove", byName<T>(1, 1, &T::ownRemove));
    d.get("_NewEnum", byName<T>(0, 0, &T::ownEnum));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
