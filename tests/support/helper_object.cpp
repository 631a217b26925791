/*
 * Creates the helper's objects once, all on the helper's own state, so their calls land in one log
 * in the order they happen.
 */
#include "tests/support/helper_object.h"

namespace kelvo::testing {

// The initialisers follow the field order of Objects. They use state_, since the parameter has
// been moved from.
HelperDefaults::HelperDefaults(std::shared_ptr<HostState> state)
    : RecordedBehaviour(std::move(state), "Helper"),
      objects_{com::Variant(com::make<RecordedProject>(state_, "Project")),
               com::Variant(com::make<RecordedMessages>(state_, "Messages")),
               com::Variant(com::make<RecordedStream>(state_, "Stream")),
               com::Variant(com::make<RecordedTranslator>(state_, "Translator")),
               com::make<RecordedCollection>(state_, "Devices"),
               com::make<RecordedCommandManager>(state_, "CommandManager")} {}

}  // namespace kelvo::testing
