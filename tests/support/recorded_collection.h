#pragma once

// A collection the host hands out (Devices, a module-information object's
// SubscribedMessages): a com::Collection whose every call, by name or through
// ICollection, is entered in the log; enumerating it is entered as "_NewEnum",
// which by name answers the items as an array.

#include <vector>

#include "platform/com/collection.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class RecordedCollection : public com::DispatchObject<RecordedCollection, com::ICollection>,
                           public HostObject {
 public:
  RecordedCollection(std::shared_ptr<HostState> state, std::string name);
  ~RecordedCollection() override;

  void add(const com::Variant& item, const com::Variant& key = com::Variant::missing()) override;
  std::int32_t count() override;
  com::Variant item(const com::Variant& indexOrKey) override;
  void remove(const com::Variant& indexOrKey) override;
  std::vector<com::Variant> items() override;

  // For the test: appends or reads without entering a call.
  void append(const com::Variant& item) { store_->add(item); }
  std::vector<com::Variant> contents() const { return store_->items(); }

  static const com::DispatchTable<RecordedCollection>& table();

 private:
  com::Variant ownAdd(com::Args& a);
  com::Variant ownCount(com::Args& a);
  com::Variant ownItem(com::Args& a);
  com::Variant ownRemove(com::Args& a);
  com::Variant ownEnum(com::Args& a);

  com::Ptr<com::Collection> store_;
};

}  // namespace kelvo::testing
