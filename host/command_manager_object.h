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

#include "core/host_api/commands.h"
#include "host/host_object.h"

namespace kelvo::host {

class CommandManagerObject : public HostObject<CommandManagerObject, CommandManager> {
 public:
  explicit CommandManagerObject(std::shared_ptr<HostState> state);

  com::Variant SetupListView(com::Ptr<com::IDispatch>& listView) override;
  std::int32_t ModuleCount() override;
  std::string ModuleName(std::int32_t index) override;
  com::Variant FirstOptions(const std::string& module) override;
  com::Variant SecondOptions(const std::string& module, const std::string& first) override;
  void ListViewItemEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                         std::int32_t& mode) override;
  void ListViewTextEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                         std::int32_t& mode) override;
  com::Ptr<com::Unknown> CreateCommand(const com::Variant& module,
                                       const com::Variant& firstSelection,
                                       const com::Variant& secondSelection, std::uint8_t flags,
                                       std::int32_t value) override;
  void FillListItem(com::Ptr<HostCommand>& command, com::Ptr<com::Unknown>& row,
                    std::int32_t& mode) override;

  static const com::DispatchTable<CommandManagerObject>& table();

 private:
  // One of the three row calls: command, a second object and the mode, all
  // by reference, written back as the call left them.
  template <class Second>
  void rowCall(std::string_view member, com::Ptr<HostCommand>& command, com::Ptr<Second>& second,
               std::int32_t& mode);
};

}  // namespace kelvo::host
