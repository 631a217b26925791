#pragma once

// A collection the host hands out (Devices, a module information's
// SubscribedMessages): an automation collection whose every call from the
// plug-in, by name or through ICollection, is entered in the log under the
// collection's name. Enumerating it is entered as "_NewEnum", which by name
// answers the items as an array.

#include <vector>

#include "host/host_object.h"
#include "platform/com/collection.h"

namespace kelvo::host {

class LoggedCollection : public HostObject<LoggedCollection, com::ICollection> {
 public:
  LoggedCollection(std::shared_ptr<HostState> state, std::string name);

  void add(const com::Variant& item, const com::Variant& key = com::Variant::missing()) override;
  std::int32_t count() override;
  com::Variant item(const com::Variant& indexOrKey) override;
  void remove(const com::Variant& indexOrKey) override;
  std::vector<com::Variant> items() override;

  // For the host itself: fills or reads without entering a call.
  void append(const com::Variant& item) { store_->add(item); }
  std::vector<com::Variant> contents() const { return store_->items(); }

  static const com::DispatchTable<LoggedCollection>& table();

 private:
  com::Ptr<com::Collection> store_;
};

}  // namespace kelvo::host
