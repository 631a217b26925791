#pragma once

// A command of the host's command system (HostCommand), as CreateCommand or
// a list-view event hands it out. Its properties answer its fields; Execute
// runs it (host_commands.h).

#include "core/host_api/commands.h"
#include "host/host_commands.h"
#include "host/host_object.h"

namespace kelvo::host {

class HostCommandObject : public HostObject<HostCommandObject, HostCommand> {
 public:
  HostCommandObject(std::shared_ptr<HostState> state, CommandFields fields);

  const CommandFields& fields() const { return fields_; }

  std::string Module() override;
  std::string FirstSelection() override;
  std::string SecondSelection() override;
  void Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
               com::Ptr<IKelvoStream>& stream) override;
  std::uint8_t Flags() override;
  std::int32_t Value() override;

  static const com::DispatchTable<HostCommandObject>& table();

 private:
  CommandFields fields_;
};

// The fields of a command: read directly from a host command, through its
// interface from any other, empty for none.
CommandFields fieldsOf(const com::Ptr<HostCommand>& command);

}  // namespace kelvo::host
