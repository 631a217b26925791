#pragma once

// The host's command system as the plug-in sees it: the helper's command
// interface, the command manager and host commands.

#include <cstdint>
#include <string>

#include "platform/com/dispatch_interface.h"

namespace kelvo {

struct IKelvoStream;
struct CommandManager;

// A command of the host's command system.
struct HostCommand : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{140E46E8-6E8F-422B-A5FD-DDC086360D58}");

  virtual std::string Module() = 0;  // the module's short name, or a host module
  virtual std::string FirstSelection() = 0;
  virtual std::string SecondSelection() = 0;
  // All four by reference; no result.
  virtual void Execute(std::int32_t& value, std::int32_t& second, std::int32_t& third,
                       com::Ptr<IKelvoStream>& stream) = 0;
  virtual std::uint8_t Flags() = 0;
  virtual std::int32_t Value() = 0;

 protected:
  ~HostCommand() = default;
};

// The host's command manager. Members 2 to 5 are not used by the plug-in.
// The list view passed to it is a dispatch object (columns, rows, current
// item; see platform/forms/list_view.h).
struct CommandManager : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{8A31CA4D-3D9E-4F21-BB95-FCF5F45FCA80}");

  // 1. Gives the list view its columns.
  virtual com::Variant SetupListView(com::Ptr<com::IDispatch>& listView) = 0;
  // 2 to 5: the modules that offer commands and their options.
  virtual std::int32_t ModuleCount() = 0;
  virtual std::string ModuleName(std::int32_t index) = 0;  // 1-based
  virtual com::Variant FirstOptions(const std::string& module) = 0;
  virtual com::Variant SecondOptions(const std::string& module, const std::string& first) = 0;
  // 6. The user clicked a row; the host may hand back another command.
  virtual void ListViewItemEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                                 std::int32_t& mode) = 0;
  // 7. The user edited a row's text; the host may hand back another command.
  virtual void ListViewTextEvent(com::Ptr<HostCommand>& command, com::Ptr<com::IDispatch>& listView,
                                 std::int32_t& mode) = 0;
  // 8. A new command; the three texts and the numbers by value.
  virtual com::Ptr<com::Unknown> CreateCommand(const com::Variant& module,
                                               const com::Variant& firstSelection,
                                               const com::Variant& secondSelection,
                                               std::uint8_t flags, std::int32_t value) = 0;
  // 9. Fills the row's sub-items from the command, its module name first; the
  // host may hand back another command or another row.
  virtual void FillListItem(com::Ptr<HostCommand>& command, com::Ptr<com::Unknown>& row,
                            std::int32_t& mode) = 0;

 protected:
  ~CommandManager() = default;
};

// The helper's command interface, reached by its identifier.
struct IKelvoCommands : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{E1468D96-1F67-45F0-89F8-1EBB638837BD}");

  virtual com::Ptr<kelvo::CommandManager> CommandManager() = 0;  // read-only property

 protected:
  ~IKelvoCommands() = default;
};

}  // namespace kelvo
