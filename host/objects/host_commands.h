#pragma once

// The host's command system: which modules offer commands, their options,
// and what executing a command does.
//
// A command names a module, a first and a second selection. Module names
// are matched ignoring letter case. The host's own modules:
//   Submaster  Flashen N   submaster N (1..8) flashes while the value is not 0
//              Setzen N    submaster N goes to the value, scaled to 0..255
//   Blackout   Setzen      blackout while the value is not 0
//   Freeze     Setzen      freeze while the value is not 0
// Any other module is a plug-in's short name: the command goes to that
// plug-in's command server (ExecuteCommand with the two selections, the
// value and the stream). An empty module does nothing.
//
// Execute's three numbers are the value, a second number the host does not
// use, and the value's full scale ("value out of third"): with a third of
// 100000 a value of 100000 is full (255).

#include <cstdint>
#include <string>
#include <vector>

#include "core/host_api/stream.h"
#include "host/state/host_state.h"
#include "platform/com/variant.h"

namespace kelvo::host {

struct CommandFields {
  std::string module;
  std::string firstSelection;
  std::string secondSelection;
  std::uint8_t flags = 0;
  std::int32_t value = 0;

  bool operator==(const CommandFields&) const = default;
};

void runCommand(HostState& state, const CommandFields& command, std::int32_t value,
                std::int32_t second, std::int32_t third, const com::Ptr<IKelvoStream>& stream);

// The host's modules, then the short names of the plug-ins with a command
// server, in load order.
std::vector<std::string> commandModules(const HostState& state);
// A module's options as an option list (a plug-in's come from its server).
com::Variant firstOptions(HostState& state, const std::string& module);
com::Variant secondOptions(HostState& state, const std::string& module, const std::string& first);

}  // namespace kelvo::host
