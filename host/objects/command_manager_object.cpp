/*
 * Moves commands between a plug-in's list view and host command objects, reaching the list view by
 * late-bound calls. A command's module, two selections and value travel through sub-items 1 to 4
 * of a row; the flags have no column, so a reread takes them from the command passed in. The
 * module and option queries ask the shared host state on each call and keep nothing here.
 */
#include "host/objects/command_manager_object.h"

#include <array>
#include <charconv>

#include "host/objects/host_command_object.h"
#include "platform/com/late_bound.h"

namespace kelvo::host {

using com::CallKind;
using com::Variant;

namespace {

constexpr std::array<const char*, 4> columns{"Module", "Function", "Parameter", "Value"};
constexpr double columnWidthTwips = 1440.0;

// An empty cell counts as 0. Otherwise the whole text must be a number: "12" gives 12, while
// "12a", " 12" and a number beyond 32 bits fail with a host error.
std::int32_t valueOf(const std::string& text) {
  if (text.empty()) return 0;
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw com::Error(com::codes::hostError, "the value \"" + text + "\" is not a whole number");
  }
  return v;
}

// The command the list view's current row names, or nothing without a row.
std::optional<CommandFields> rowCommand(const Variant& listView, std::uint8_t flags) {
  const Variant row = com::get(listView, "SelectedItem");
  if (!row.toObject()) return std::nullopt;
  // Sub-items count from 1, in the same order in which fillRow writes them.
  auto sub = [&](std::int32_t i) { return com::get(row, "SubItems", i).toText(); };
  return CommandFields{sub(1), sub(2), sub(3), flags, valueOf(sub(4))};
}

void fillRow(const Variant& row, const CommandFields& c) {
  const std::array<std::string, 4> texts{c.module, c.firstSelection, c.secondSelection,
                                         std::to_string(c.value)};
  for (std::int32_t i = 1; i <= 4; ++i) {
    // The index goes first and the new text last; the text for sub-item i sits at i - 1 in the
    // array.
    std::array<Variant, 2> args{Variant(i), Variant(texts[static_cast<std::size_t>(i - 1)])};
    com::invokeByName(row, "SubItems", CallKind::PropertyPut, args);
  }
}

}  // namespace

Variant CommandSystem::SetupListView(com::Ptr<com::IDispatch>& listView) {
  const Variant headers = com::get(Variant(listView), "ColumnHeaders");
  for (const char* caption : columns) {
    // The first two arguments are passed as missing so that caption and width land in third and
    // fourth place.
    com::call(headers, "Add", Variant::missing(), Variant::missing(), caption, columnWidthTwips);
  }
  // Counted after adding, so columns that were already there are included.
  return com::get(headers, "Count");
}

std::int32_t CommandSystem::ModuleCount() const {
  return static_cast<std::int32_t>(commandModules(*state_).size());
}

std::string CommandSystem::ModuleName(std::int32_t i) const {
  // The list is fetched anew on each call, so an index from ModuleCount holds only while the
  // modules stay the same.
  const std::vector<std::string> modules = commandModules(*state_);
  if (i < 1 || i > static_cast<std::int32_t>(modules.size())) {
    throw com::Error(com::codes::hostError, "module " + std::to_string(i) + " is outside 1.." +
                                                std::to_string(modules.size()));
  }
  return modules[static_cast<std::size_t>(i - 1)];
}

Variant CommandSystem::FirstOptions(const std::string& module) const {
  return firstOptions(*state_, module);
}

Variant CommandSystem::SecondOptions(const std::string& module, const std::string& first) const {
  return secondOptions(*state_, module, first);
}

void CommandSystem::reread(com::Ptr<HostCommand>& command,
                           const com::Ptr<com::IDispatch>& listView) {
  const CommandFields old = fieldsOf(command);
  const std::optional<CommandFields> shown = rowCommand(Variant(listView), old.flags);
  // The command is replaced only when the row differs, so an unchanged row keeps the caller's
  // object. Without a command, a current row yields a new one even if its cells are empty.
  if (shown && (!command || *shown != old)) command = com::make<HostCommandObject>(state_, *shown);
}

com::Ptr<com::Unknown> CommandSystem::CreateCommand(const Variant& module,
                                                    const Variant& firstSelection,
                                                    const Variant& secondSelection,
                                                    std::uint8_t flags, std::int32_t value) {
  CommandFields fields{module.toText(), firstSelection.toText(), secondSelection.toText(), flags,
                       value};
  return com::make<HostCommandObject>(state_, std::move(fields));
}

void CommandSystem::FillListItem(com::Ptr<HostCommand>& command, com::Ptr<com::Unknown>& row,
                                 std::int32_t&) {
  // Checked here because fieldsOf answers empty fields for no command, which would blank the row
  // without an error.
  if (!command) throw com::Error::objectNotSet();
  fillRow(Variant::object(row), fieldsOf(command));
}

}  // namespace kelvo::host
