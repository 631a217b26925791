#pragma once

// A collection the host hands out (Devices, a module information's
// SubscribedMessages): an automation collection whose every call from the
// plug-in, by name or through ICollection, is entered in the log under the
// collection's name (core/host_api/collection_members.h).

#include "core/host_api/collection_members.h"
#include "host/host_object.h"

namespace kelvo::host {

using LoggedCollection = HostObject<StoredCollection<HostBehaviour>, com::ICollection>;

}  // namespace kelvo::host
