#pragma once

#include <string>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "platform/com/dispatch.h"

namespace kelvo {

// The plug-in's command server: its entry in the host's command system. It
// holds nothing; every call builds its answer afresh. Option lists are new
// objects of the host's class, handed to the host, which owns them; a call
// that fails part-way releases the list it was filling.
class clsCommands final : public com::DispatchObject<clsCommands, ICommandServer> {
 public:
  // The members of ICommandServer by name, in their declared order.
  static const com::DispatchTable<clsCommands>& table();

  std::string Name() override;
  // "Activate Function", "List Select" and "Change Value", translated.
  com::Ptr<OptionList> GetFirstOptions() override;
  // The options below the first-level key, compared exactly; any other key
  // answers the one option "SET".
  com::Ptr<OptionList> GetSecondOptions(std::string& firstSelection) override;
  // The commands act on the command window: "FUNCTION" picks On or Off,
  // "LISTSELECT" moves the list's selection, "VALUE" writes newValue into a
  // value box. Keys are compared ignoring case; keys outside the tables
  // change nothing. The window is never shown; a window that is not loaded
  // is loaded hidden by the first command that changes it. The stream and
  // the additional data are not read. Answers the empty value.
  com::Variant ExecuteCommand(std::string& firstSelection, std::string& secondSelection,
                              std::int32_t& newValue, com::Ptr<IKelvoStream> stream,
                              com::Ptr<com::Unknown> additionalData) override;
};

}  // namespace kelvo
