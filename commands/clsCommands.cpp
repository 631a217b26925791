#include "commands/clsCommands.h"

#include <string_view>

#include "core/plugin_ids.h"

namespace kelvo {

namespace {

bool oneOf(std::string_view text, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (com::equalsIgnoreCase(text, key)) return true;
  }
  return false;
}

// Whether the command changes the command window: "FUNCTION" always does,
// "LISTSELECT" and "VALUE" only with one of their own second keys.
bool actsOnTheCommandWindow(std::string_view first, std::string_view second) {
  if (com::equalsIgnoreCase(first, "FUNCTION")) return true;
  if (com::equalsIgnoreCase(first, "LISTSELECT")) {
    return oneOf(second, {"NEXT", "PREVIOUS", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  }
  if (com::equalsIgnoreCase(first, "VALUE"))
    return oneOf(second, {"1.VALUE", "2.VALUE", "3.VALUE"});
  return false;
}

}  // namespace

std::string clsCommands::Name() {
  return std::string(pluginName);
}

com::Variant clsCommands::ExecuteCommand(std::string& firstSelection, std::string& secondSelection,
                                         std::int32_t&, com::Ptr<IKelvoStream>,
                                         com::Ptr<com::Unknown>) {
  // Keys outside the tables change nothing and answer the empty value.
  if (!actsOnTheCommandWindow(firstSelection, secondSelection)) return com::Variant();
  throw com::Error(com::codes::fail,
                   "ExecuteCommand: the command window KelvoTestCommands is not available in "
                   "this build");
}

}  // namespace kelvo
