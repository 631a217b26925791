#pragma once

// The collections a host hands out (Devices, a module information's
// SubscribedMessages) by name and through com::ICollection, for both hosts,
// and the behaviour both give them: the items kept in a com::Collection.
// Enumerating through the interface is the call "_NewEnum", which by name
// answers the items as an array.

#include <optional>
#include <utility>
#include <vector>

#include "host_skeleton/host_object.h"
#include "platform/com/collection.h"

namespace kelvo {

template <>
struct HostMembers<com::ICollection> {
  template <class B>
  static void bind(com::DispatchTable<B>& d) {
    d.method("Add", &B::Add);
    d.get("Count", &B::Count);
    d.get("Item", &B::Item);
    d.method("Remove", &B::Remove);
    d.get("_NewEnum", &B::NewEnum);
  }

  template <class Core>
  class Face : public Core {
    using enum com::CallKind;

   public:
    using Core::Core;

    // A key left out is not passed.
    void add(const com::Variant& item, const com::Variant& key) override {
      this->call("Add", Method, item, key);
    }
    std::int32_t count() override {
      return this->template call<std::int32_t>("Count", PropertyGet);
    }
    com::Variant item(const com::Variant& indexOrKey) override {
      return this->template call<com::Variant>("Item", PropertyGet, indexOrKey);
    }
    void remove(const com::Variant& indexOrKey) override {
      this->call("Remove", Method, indexOrKey);
    }
    std::vector<com::Variant> items() override {
      return this->template call<std::vector<com::Variant>>("_NewEnum", PropertyGet);
    }
  };
};

// The behaviour of a host's collection on the host's base `HostBase`.
template <class HostBase>
class StoredCollection : public HostBase {
 public:
  template <class... A>
  explicit StoredCollection(A&&... a)
      : HostBase(std::forward<A>(a)...), store_(com::make<com::Collection>()) {}

  void Add(const com::Variant& item, std::optional<com::Variant> key) {
    store_->add(item, key.value_or(com::Variant::missing()));
  }
  std::int32_t Count() { return store_->count(); }
  com::Variant Item(const com::Variant& indexOrKey) { return store_->item(indexOrKey); }
  void Remove(const com::Variant& indexOrKey) { store_->remove(indexOrKey); }
  std::vector<com::Variant> NewEnum() { return store_->items(); }

  // For the host itself: fills or reads without entering a call.
  void append(const com::Variant& item) { store_->add(item); }
  std::vector<com::Variant> contents() const { return store_->items(); }

 private:
  com::Ptr<com::Collection> store_;
};

}  // namespace kelvo
