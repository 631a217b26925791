#include "commands/clsCommands.h"

#include "core/plugin_ids.h"

namespace kelvo {

std::string clsCommands::Name() {
  return std::string(pluginName);
}

com::Variant clsCommands::ExecuteCommand(std::string&, std::string&, std::int32_t&,
                                         com::Ptr<IKelvoStream>, com::Ptr<com::Unknown>) {
  throw com::Error(com::codes::fail,
                   "ExecuteCommand: the command window KelvoTestCommands is not available in "
                   "this build");
}

}  // namespace kelvo
