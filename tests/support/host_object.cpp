/*
 * Offsets the module's live-object count by one for as long as the object lives, down on
 * construction and up on destruction.
 */
#include "tests/support/host_object.h"

#include "platform/com/module_count.h"

namespace kelvo::testing {

RecordedBehaviour::RecordedBehaviour(std::shared_ptr<HostState> state, std::string logName)
    : state_(std::move(state)), logName_(std::move(logName)) {
  com::moduleCount().objectDestroyed();
}

RecordedBehaviour::~RecordedBehaviour() {
  com::moduleCount().objectCreated();
}

}  // namespace kelvo::testing
