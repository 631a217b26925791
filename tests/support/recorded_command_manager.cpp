#include "tests/support/recorded_command_manager.h"

#include <array>

#include "tests/support/recorded_command.h"

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

RecordedCommandManager::RecordedCommandManager(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "CommandManager") {
  attachLog(&state_->log, name_);
}

Variant RecordedCommandManager::ownNothing(com::Args&) {
  return Variant();
}
Variant RecordedCommandManager::ownModuleCount(com::Args&) {
  return Variant(std::int32_t{0});
}
Variant RecordedCommandManager::ownModuleName(com::Args&) {
  return Variant(std::string());
}

Variant RecordedCommandManager::ownCreateCommand(com::Args& a) {
  CommandData data{a[0].toText(), a[1].toText(), a[2].toText(), a[3].toUI1(), a[4].toI4()};
  const auto command = com::make<RecordedCommand>(state_, std::move(data));
  state_->commands.push_back(command);
  return Variant(command);
}

Variant RecordedCommandManager::SetupListView(com::Ptr<com::IDispatch>& listView) {
  Variant view(listView);
  std::array<Variant, 1> args{Variant::byRef(view)};
  return call(
      "SetupListView", CallKind::Method, args, [this](com::Args& a) { return ownNothing(a); },
      [&](const Variant& r) {
        listView = objectAs<com::IDispatch>(view);
        return r;
      });
}

std::int32_t RecordedCommandManager::ModuleCount() {
  return call(
      "ModuleCount", CallKind::PropertyGet, {}, [this](com::Args& a) { return ownModuleCount(a); },
      [](const Variant& r) { return r.toI4(); });
}

std::string RecordedCommandManager::ModuleName(std::int32_t index) {
  std::array<Variant, 1> args{Variant(index)};
  return call(
      "ModuleName", CallKind::Method, args, [this](com::Args& a) { return ownModuleName(a); },
      [](const Variant& r) { return r.toText(); });
}

Variant RecordedCommandManager::FirstOptions(const std::string& module) {
  std::array<Variant, 1> args{Variant(module)};
  return call(
      "FirstOptions", CallKind::Method, args, [this](com::Args& a) { return ownNothing(a); },
      [](const Variant& r) { return r; });
}

Variant RecordedCommandManager::SecondOptions(const std::string& module, const std::string& first) {
  std::array<Variant, 2> args{Variant(module), Variant(first)};
  return call(
      "SecondOptions", CallKind::Method, args, [this](com::Args& a) { return ownNothing(a); },
      [](const Variant& r) { return r; });
}

template <class Second>
void RecordedCommandManager::listViewCall(std::string_view member, com::Ptr<HostCommand>& command,
                                          com::Ptr<Second>& second, std::int32_t& mode) {
  std::array<Variant, 3> values{Variant(command), Variant(second), Variant(mode)};
  std::array<Variant, 3> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2])};
  call(
      member, CallKind::Method, args, [this](com::Args& a) { return ownNothing(a); },
      [&](const Variant&) {
        command = objectAs<HostCommand>(values[0]);
        second = objectAs<Second>(values[1]);
        mode = values[2].toI4();
      });
}

void RecordedCommandManager::ListViewItemEvent(com::Ptr<HostCommand>& command,
                                               com::Ptr<com::IDispatch>& listView,
                                               std::int32_t& mode) {
  listViewCall("ListViewItemEvent", command, listView, mode);
}

void RecordedCommandManager::ListViewTextEvent(com::Ptr<HostCommand>& command,
                                               com::Ptr<com::IDispatch>& listView,
                                               std::int32_t& mode) {
  listViewCall("ListViewTextEvent", command, listView, mode);
}

com::Ptr<com::Unknown> RecordedCommandManager::CreateCommand(const Variant& module,
                                                             const Variant& firstSelection,
                                                             const Variant& secondSelection,
                                                             std::uint8_t flags,
                                                             std::int32_t value) {
  std::array<Variant, 5> args{module, firstSelection, secondSelection, Variant(flags),
                              Variant(value)};
  return call(
      "CreateCommand", CallKind::Method, args, [this](com::Args& a) { return ownCreateCommand(a); },
      [](const Variant& r) { return r.toObject(); });
}

void RecordedCommandManager::FillListItem(com::Ptr<HostCommand>& command,
                                          com::Ptr<com::Unknown>& row, std::int32_t& mode) {
  listViewCall("FillListItem", command, row, mode);
}

const com::DispatchTable<RecordedCommandManager>& RecordedCommandManager::table() {
  static const com::DispatchTable<RecordedCommandManager> t = [] {
    using T = RecordedCommandManager;
    com::DispatchTable<T> d;
    d.method("SetupListView", byName<T>(1, 1, &T::ownNothing));
    d.get("ModuleCount", byName<T>(0, 0, &T::ownModuleCount));
    d.method("ModuleName", byName<T>(1, 1, &T::ownModuleName));
    d.method("FirstOptions", byName<T>(1, 1, &T::ownNothing));
    d.method("SecondOptions", byName<T>(2, 2, &T::ownNothing));
    d.method("ListViewItemEvent", byName<T>(3, 3, &T::ownNothing));
    d.method("ListViewTextEvent", byName<T>(3, 3, &T::ownNothing));
    d.method("CreateCommand", byName<T>(5, 5, &T::ownCreateCommand));
    d.method("FillListItem", byName<T>(3, 3, &T::ownNothing));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
