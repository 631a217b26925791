/*
 * Gives the command its log name and its own copy of the fields.
 */
#include "tests/support/recorded_command.h"

namespace kelvo::testing {

CommandDefaults::CommandDefaults(std::shared_ptr<HostState> state, CommandData data)
    : RecordedBehaviour(std::move(state), "HostCommand"), data_(std::move(data)) {}

}  // namespace kelvo::testing
