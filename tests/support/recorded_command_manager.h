#pragma once

// The host's command manager. CreateCommand hands out a new host command with
// the fields it was given; SetupListView answers empty; the three list-view
// calls (FillListItem, ListViewItemEvent, ListViewTextEvent) are entered with
// their by-reference arguments and hand back whatever their script wrote into
// them. Members 2 to 5 answer 0, an empty text or an empty value.

#include "core/host_api/commands.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class RecordedCommandManager
    : public com::DispatchObject<RecordedCommandManager, kelvo::CommandManager>,
      public HostObject {
 public:
  explicit RecordedCommandManager(std::shared_ptr<HostState> state);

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

  static const com::DispatchTable<RecordedCommandManager>& table();

 private:
  com::Variant ownNothing(com::Args& a);
  com::Variant ownModuleCount(com::Args& a);
  com::Variant ownModuleName(com::Args& a);
  com::Variant ownCreateCommand(com::Args& a);

  // A list-view call: the command, a second object and the mode, all by
  // reference, written back as the answer left them.
  template <class Second>
  void listViewCall(std::string_view member, com::Ptr<HostCommand>& command,
                    com::Ptr<Second>& second, std::int32_t& mode);
};

}  // namespace kelvo::testing
