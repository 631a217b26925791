/*
 * Lets a plug-in make host commands and show them as rows of its list view. The typed methods pack
 * their arguments into variants and pass them to self under the member's name; the handler entered
 * in the table under that name does the work. Arguments that may come back changed travel as
 * references to local variants, which are read again after the call. FillListItem writes the same
 * sub-items that the two row events read back, so both sides must agree on their order.
 */
#include "host/command_manager_object.h"

#include <array>
#include <charconv>

#include "host/host_command_object.h"
#include "platform/com/late_bound.h"

namespace kelvo::host {

using com::CallKind;
using com::Variant;

namespace {

constexpr std::array<const char*, 4> columns{"Module", "Function", "Parameter", "Value"};
constexpr double columnWidthTwips = 1440.0;

// Empty text counts as 0, so a row without a value still names a command. "-12" gives -12, while "
// 12" and "+12" fail, because from_chars skips neither blanks nor a plus sign.
std::int32_t valueOf(const std::string& text) {
  if (text.empty()) return 0;
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Both checks are needed: "12a" reads as 12 without an error code but stops before the "a", and
  // "3000000000" is all digits but does not fit 32 bits.
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw com::Error(com::codes::hostError, "the value \"" + text + "\" is not a whole number");
  }
  return v;
}

// The command the list view's current row names, or nothing without a row.
std::optional<CommandFields> rowCommand(const Variant& listView, std::uint8_t flags) {
  const Variant row = com::get(listView, "SelectedItem");
  if (!row.toObject()) return std::nullopt;
  auto sub = [&](std::int32_t i) { return com::get(row, "SubItems", i).toText(); };
  // The row does not show the flags, so the caller supplies them.
  return CommandFields{sub(1), sub(2), sub(3), flags, valueOf(sub(4))};
}

void fillRow(const Variant& row, const CommandFields& c) {
  const std::array<std::string, 4> texts{c.module, c.firstSelection, c.secondSelection,
                                         std::to_string(c.value)};
  for (std::int32_t i = 1; i <= 4; ++i) {
    // Sub-items count from 1 and the array from 0, so i = 1 writes texts[0], the module. In a
    // property put the index comes first and the new value last.
    std::array<Variant, 2> args{Variant(i), Variant(texts[static_cast<std::size_t>(i - 1)])};
    com::invokeByName(row, "SubItems", CallKind::PropertyPut, args);
  }
}

}  // namespace

CommandManagerObject::CommandManagerObject(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "CommandManager") {}

Variant CommandManagerObject::SetupListView(com::Ptr<com::IDispatch>& listView) {
  Variant view(listView);
  std::array<Variant, 1> args{Variant::byRef(view)};
  Variant result = self("SetupListView", CallKind::Method, args);
  listView = objectAs<com::IDispatch>(view);
  return result;
}

std::int32_t CommandManagerObject::ModuleCount() {
  return self("ModuleCount", CallKind::PropertyGet).toI4();
}

std::string CommandManagerObject::ModuleName(std::int32_t index) {
  std::array<Variant, 1> args{Variant(index)};
  return self("ModuleName", CallKind::Method, args).toText();
}

Variant CommandManagerObject::FirstOptions(const std::string& module) {
  std::array<Variant, 1> args{Variant(module)};
  return self("FirstOptions", CallKind::Method, args);
}

Variant CommandManagerObject::SecondOptions(const std::string& module, const std::string& first) {
  std::array<Variant, 2> args{Variant(module), Variant(first)};
  return self("SecondOptions", CallKind::Method, args);
}

// args refers to values, so an assignment to a[0] in a handler lands in values[0] and is read back
// from there. When the call throws, the lines after it are not reached and the caller's three
// variables stay as they were.
template <class Second>
void CommandManagerObject::rowCall(std::string_view member, com::Ptr<HostCommand>& command,
                                   com::Ptr<Second>& second, std::int32_t& mode) {
  std::array<Variant, 3> values{Variant(command), Variant(second), Variant(mode)};
  std::array<Variant, 3> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2])};
  self(member, CallKind::Method, args);
  command = objectAs<HostCommand>(values[0]);
  second = objectAs<Second>(values[1]);
  mode = values[2].toI4();
}

void CommandManagerObject::ListViewItemEvent(com::Ptr<HostCommand>& command,
                                             com::Ptr<com::IDispatch>& listView,
                                             std::int32_t& mode) {
  rowCall("ListViewItemEvent", command, listView, mode);
}

void CommandManagerObject::ListViewTextEvent(com::Ptr<HostCommand>& command,
                                             com::Ptr<com::IDispatch>& listView,
                                             std::int32_t& mode) {
  rowCall("ListViewTextEvent", command, listView, mode);
}

com::Ptr<com::Unknown> CommandManagerObject::CreateCommand(const Variant& module,
                                                           const Variant& firstSelection,
                                                           const Variant& secondSelection,
                                                           std::uint8_t flags, std::int32_t value) {
  std::array<Variant, 5> args{module, firstSelection, secondSelection, Variant(flags),
                              Variant(value)};
  return self("CreateCommand", CallKind::Method, args).toObject();
}

void CommandManagerObject::FillListItem(com::Ptr<HostCommand>& command, com::Ptr<com::Unknown>& row,
                                        std::int32_t& mode) {
  rowCall("FillListItem", command, row, mode);
}

const com::DispatchTable<CommandManagerObject>& CommandManagerObject::table() {
  // Built on the first call and then kept; a local static is initialised once even when threads
  // meet here. The handlers capture nothing and get the object as an argument, so one table serves
  // all instances.
  static const com::DispatchTable<CommandManagerObject> t = [] {
    using T = CommandManagerObject;
    com::DispatchTable<T> d;
    d.method("SetupListView", [](T&, com::Args& a) {
      a.expect(1);
      const Variant headers = com::get(a[0], "ColumnHeaders");
      for (const char* caption : columns) {
        // Add takes index, key, text and width in this order. Without an index a column goes to
        // the end, so the captions keep the order of the array.
        com::call(headers, "Add", Variant::missing(), Variant::missing(), caption,
                  columnWidthTwips);
      }
      return com::get(headers, "Count");
    });
    d.get("ModuleCount", [](T& m, com::Args& a) {
      a.expect(0);
      return Variant(static_cast<std::int32_t>(commandModules(*m.state_).size()));
    });
    d.method("ModuleName", [](T& m, com::Args& a) {
      a.expect(1);
      const std::vector<std::string> modules = commandModules(*m.state_);
      const std::int32_t i = a[0].toI4();
      // With three modules, 1 to 3 give modules[0] to modules[2], and 0 and 4 fail. The test must
      // come before the cast, which would turn -1 into a huge index.
      if (i < 1 || i > static_cast<std::int32_t>(modules.size())) {
        throw com::Error(com::codes::hostError, "module " + std::to_string(i) + " is outside 1.." +
                                                    std::to_string(modules.size()));
      }
      return Variant(modules[static_cast<std::size_t>(i - 1)]);
    });
    d.method("FirstOptions", [](T& m, com::Args& a) {
      a.expect(1);
      return firstOptions(*m.state_, a[0].toText());
    });
    d.method("SecondOptions", [](T& m, com::Args& a) {
      a.expect(2);
      return secondOptions(*m.state_, a[0].toText(), a[1].toText());
    });
    // Serves both row events. While the row still shows the command's fields, the plug-in keeps
    // the same object; if the row says 7 where the command has 5, a new command takes its place
    // and the old one is not changed.
    auto reread = [](T& m, com::Args& a) {
      a.expect(3);
      const com::Ptr<HostCommand> command = objectAs<HostCommand>(a[0]);
      const CommandFields old = fieldsOf(command);
      const std::optional<CommandFields> shown = rowCommand(a[1], old.flags);
      // Without a command, a current row is enough to make one, whatever fieldsOf answered for the
      // null pointer. Since the row was given old.flags, flags alone never cause a replacement.
      if (shown && (!command || *shown != old)) {
        a[0] = Variant(com::make<HostCommandObject>(m.state_, *shown));
      }
      return Variant();
    };
    d.method("ListViewItemEvent", reread);
    d.method("ListViewTextEvent", reread);
    d.method("CreateCommand", [](T& m, com::Args& a) {
      a.expect(5);
      CommandFields fields{a[0].toText(), a[1].toText(), a[2].toText(), a[3].toUI1(), a[4].toI4()};
      return Variant(com::make<HostCommandObject>(m.state_, std::move(fields)));
    });
    d.method("FillListItem", [](T&, com::Args& a) {
      a.expect(3);
      const com::Ptr<HostCommand> command = objectAs<HostCommand>(a[0]);
      // Unlike in the row events, a null command is an error here, raised before the row is
      // touched.
      if (!command) throw com::Error::objectNotSet();
      fillRow(a[1], fieldsOf(command));
      return Variant();
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
