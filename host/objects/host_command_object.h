#pragma once

// A command of the host's command system (HostCommand), as CreateCommand or
// a list-view event hands it out. Its properties answer its fields; Execute
// runs it (host_commands.h).

#include "host/objects/host_behaviour.h"
#include "host/objects/host_commands.h"
#include "host_skeleton/command_members.h"

namespace kelvo::host {

class Command : public HostBehaviour {
 public:
  Command(std::shared_ptr<HostState> state, CommandFields fields)
      : HostBehaviour(std::move(state), "HostCommand"), fields_(std::move(fields)) {}

  const CommandFields& fields() const { return fields_; }

  std::string Module() const { return fields_.module; }
  std::string FirstSelection() const { return fields_.firstSelection; }
  std::string SecondSelection() const { return fields_.secondSelection; }
  // The four arguments are read, never written.
  void Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
               com::Ptr<IKelvoStream>& stream) {
    runCommand(*state_, fields_, value, second, third, stream);
  }
  std::uint8_t Flags() const { return fields_.flags; }
  std::int32_t Value() const { return fields_.value; }

 private:
  CommandFields fields_;
};

using HostCommandObject = HostObject<Command, HostCommand>;

// The fields of a command: read directly from a host command, through its
// interface from any other, empty for none.
CommandFields fieldsOf(const com::Ptr<HostCommand>& command);

}  // namespace kelvo::host
