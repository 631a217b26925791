#pragma once

// The host's command manager (CommandManager), one per host. It creates
// host commands and ties them to a plug-in's list view, which it reaches
// through the list view's dispatch face:
//   SetupListView      adds the columns "Module", "Function", "Parameter"
//                      and "Value" and answers the number of columns
//   FillListItem       writes the command into the row's sub-items 1 to 4:
//                      its module, first and second selection and value
//   ListViewItemEvent, ListViewTextEvent
//                      re-read the list view's current row; when its
//                      sub-items name another command than the one passed,
//                      a new host command with those fields is handed back
//                      in its place (a row without a current item changes
//                      nothing)
// The mode argument of the three row calls is not read. Members 2 to 5 list
// the modules that offer commands and their options (host_commands.h).

#include "host/objects/host_behaviour.h"
#include "host_skeleton/command_members.h"

namespace kelvo::host {

class CommandSystem : public HostBehaviour {
 public:
  explicit CommandSystem(std::shared_ptr<HostState> state)
      : HostBehaviour(std::move(state), "CommandManager") {}

  com::Variant SetupListView(com::Ptr<com::IDispatch>& listView);
  std::int32_t ModuleCount() const;
  std::string ModuleName(std::int32_t index) const;
  com::Variant FirstOptions(const std::string& module) const;
  com::Variant SecondOptions(const std::string& module, const std::string& first) const;
  void ListViewItemEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                         std::int32_t&) {
    reread(command, listView);
  }
  void ListViewTextEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                         std::int32_t&) {
    reread(command, listView);
  }
  com::Ptr<com::Unknown> CreateCommand(const com::Variant& module,
                                       const com::Variant& firstSelection,
                                       const com::Variant& secondSelection, std::uint8_t flags,
                                       std::int32_t value);
  void FillListItem(com::Ptr<HostCommand>& command, com::Ptr<com::Unknown>& row,
                    std::int32_t& mode);

 private:
  void reread(com::Ptr<HostCommand>& command, const com::Ptr<com::IDispatch>& listView);
};

class CommandManagerObject final : public HostObject<CommandSystem, CommandManager> {
  using Face = HostObject<CommandSystem, CommandManager>;

 public:
  using Face::Face;
};

}  // namespace kelvo::host
