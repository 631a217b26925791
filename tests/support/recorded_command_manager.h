#pragma once

// The host's command manager. CreateCommand hands out a new host command with
// the fields it was given; SetupListView answers empty; the three list-view
// calls (FillListItem, ListViewItemEvent, ListViewTextEvent) are entered with
// their by-reference arguments and hand back whatever their script wrote into
// them. Members 2 to 5 answer 0, an empty text or an empty value.

#include "host_skeleton/command_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class CommandManagerDefaults : public RecordedBehaviour {
 public:
  using RecordedBehaviour::RecordedBehaviour;

  com::Variant SetupListView(com::Ptr<com::IDispatch>&) const { return {}; }
  std::int32_t ModuleCount() const { return 0; }
  std::string ModuleName(std::int32_t) const { return {}; }
  com::Variant FirstOptions(const std::string&) const { return {}; }
  com::Variant SecondOptions(const std::string&, const std::string&) const { return {}; }
  void ListViewItemEvent(com::Ptr<HostCommand>&, com::Ptr<com::IDispatch>&, std::int32_t&) {}
  void ListViewTextEvent(com::Ptr<HostCommand>&, com::Ptr<com::IDispatch>&, std::int32_t&) {}
  com::Ptr<com::Unknown> CreateCommand(const com::Variant& module,
                                       const com::Variant& firstSelection,
                                       const com::Variant& secondSelection, std::uint8_t flags,
                                       std::int32_t value);
  void FillListItem(com::Ptr<HostCommand>&, com::Ptr<com::Unknown>&, std::int32_t&) {}
};

using RecordedCommandManager = HostObject<CommandManagerDefaults, kelvo::CommandManager>;

}  // namespace kelvo::testing
