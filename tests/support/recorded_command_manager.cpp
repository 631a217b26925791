/*
 * Turns the module and both selections into text for a new host command, then returns the very
 * object it records in the shared state, so a test can inspect what the caller holds.
 */
#include "tests/support/recorded_command_manager.h"

#include "tests/support/recorded_command.h"

namespace kelvo::testing {

com::Ptr<com::Unknown> CommandManagerDefaults::CreateCommand(const com::Variant& module,
                                                             const com::Variant& firstSelection,
                                                             const com::Variant& secondSelection,
                                                             std::uint8_t flags,
                                                             std::int32_t value) {
  CommandData data{module.toText(), firstSelection.toText(), secondSelection.toText(), flags,
                   value};
  const auto command = com::make<RecordedCommand>(state_, std::move(data));
  // Appending keeps creation order, which RecordingHost::commands() exposes.
  state_->commands.push_back(command);
  return command;
}

}  // namespace kelvo::testing
