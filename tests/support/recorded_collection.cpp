/*
 * Takes a second object off the module count, for the inner store, beyond the one
 * RecordedBehaviour takes, and restores it on destruction.
 */
#include "tests/support/recorded_collection.h"

#include "platform/com/module_count.h"

namespace kelvo::testing {

CollectionDefaults::CollectionDefaults(std::shared_ptr<HostState> state, std::string name)
    : StoredCollection(std::move(state), std::move(name)) {
  com::moduleCount().objectDestroyed();
}

CollectionDefaults::~CollectionDefaults() {
  com::moduleCount().objectCreated();
}

}  // namespace kelvo::testing
