/*
 * Reads the fields of the host's own commands directly, so that no interface call is entered in
 * the log.
 */
#include "host/objects/host_command_object.h"

namespace kelvo::host {

CommandFields fieldsOf(const com::Ptr<HostCommand>& command) {
  if (!command) return {};
  if (auto* own = dynamic_cast<HostCommandObject*>(command.get())) return own->fields();
  return {command->Module(), command->FirstSelection(), command->SecondSelection(),
          command->Flags(), command->Value()};
}

}  // namespace kelvo::host
