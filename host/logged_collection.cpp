/*
 * Wraps a com::Collection so that each use through ICollection passes through the call log. The
 * interface members pack their arguments and call self(); the handlers in table() do the work on
 * store_. Handlers must use store_ directly, since going back through the members would enter a
 * second call.
 */
#include "host/logged_collection.h"

#include <array>

namespace kelvo::host {

using com::CallKind;
using com::Variant;

LoggedCollection::LoggedCollection(std::shared_ptr<HostState> state, std::string name)
    : HostObject(std::move(state), std::move(name)), store_(com::make<com::Collection>()) {}

void LoggedCollection::add(const Variant& item, const Variant& key) {
  std::array<Variant, 2> args{item, key};
  // A missing key is dropped, not passed on: add(x) without a key enters a call with one argument,
  // with a key one with two. The Add handler puts the missing value back for the store.
  self("Add", CallKind::Method, std::span(args).first(key.isMissing() ? 1 : 2));
}

std::int32_t LoggedCollection::count() {
  return self("Count", CallKind::PropertyGet).toI4();
}

Variant LoggedCollection::item(const Variant& indexOrKey) {
  std::array<Variant, 1> args{indexOrKey};
  return self("Item", CallKind::PropertyGet, args);
}

void LoggedCollection::remove(const Variant& indexOrKey) {
  std::array<Variant, 1> args{indexOrKey};
  self("Remove", CallKind::Method, args);
}

// The whole content travels as one variant from the _NewEnum handler and is unpacked here, so
// listing the items enters one call, however many there are.
std::vector<Variant> LoggedCollection::items() {
  return self("_NewEnum", CallKind::PropertyGet).items();
}

const com::DispatchTable<LoggedCollection>& LoggedCollection::table() {
  static const com::DispatchTable<LoggedCollection> t = [] {
    using T = LoggedCollection;
    com::DispatchTable<T> d;
    d.method("Add", [](T& c, com::Args& a) {
      a.expect(1, 2);
      c.store_->add(a[0], a.optional(1, Variant::missing()));
      return Variant();
    });
    d.get("Count", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.store_->count());
    });
    d.get("Item", [](T& c, com::Args& a) {
      a.expect(1);
      return c.store_->item(a[0]);
    });
    d.method("Remove", [](T& c, com::Args& a) {
      a.expect(1);
      c.store_->remove(a[0]);
      return Variant();
    });
    d.get("_NewEnum", [](T& c, com::Args& a) {
      a.expect(0);
      return Variant(c.store_->items());
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
