#pragma once

// A collection the host hands out (Devices, a module-information object's
// SubscribedMessages): its items kept in a com::Collection, every call, by
// name or through ICollection, entered in the log
// (host_skeleton/collection_members.h).

#include "host_skeleton/collection_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

// The store is part of the host object and is not counted either.
class CollectionDefaults : public StoredCollection<RecordedBehaviour> {
 public:
  CollectionDefaults(std::shared_ptr<HostState> state, std::string name);
  ~CollectionDefaults();
};

using RecordedCollection = HostObject<CollectionDefaults, com::ICollection>;

}  // namespace kelvo::testing
