#pragma once

// A collection the host hands out (Devices, a module information's
// SubscribedMessages): an automation collection whose every call from the
// plug-in, by name or through ICollection, is entered in the log under the
// collection's name (host_skeleton/collection_members.h).

#include "host/objects/host_behaviour.h"
#include "host_skeleton/collection_members.h"

namespace kelvo::host {

using LoggedCollection = HostObject<StoredCollection<HostBehaviour>, com::ICollection>;

}  // namespace kelvo::host
