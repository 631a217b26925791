// The command system: where a host command goes when it is executed, and
// how the command manager ties commands to a plug-in's list view.

#include "host/objects/command_manager_object.h"
#include "platform/com/late_bound.h"
#include "platform/forms/list_view.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using com::Variant;

class CommandTest : public HostFixture {
 protected:
  // Goes through the plug-in's helper by name, so the tests use the same late-bound path as a
  // plug-in does.
  Variant manager(const com::Ptr<FakePlugin>& plugin) {
    return com::get(Variant(plugin->helper), "CommandManager");
  }
  Variant create(const com::Ptr<FakePlugin>& plugin, const char* module, const char* first,
                 const char* second) {
    return com::call(manager(plugin), "CreateCommand", module, first, second, std::uint8_t{0},
                     std::int32_t{0});
  }
  // The four arguments are passed by reference, so they need named variables that live until the
  // call returns. Only the first value varies between tests; the second and third are fixed at 0
  // and 100000.
  static void execute(const Variant& command, std::int32_t value, const Variant& stream) {
    Variant v(value), second(std::int32_t{0}), third(std::int32_t{100000}), s(stream);
    com::call(command, "Execute", com::ref(v), com::ref(second), com::ref(third), com::ref(s));
  }
};

TEST_F(CommandTest, CommandOfAPluginsModuleGoesToThatPluginsCommandServer) {
  const auto caller = addPlugin("Caller");
  const auto target = addPlugin("Target");
  // The caller creates and executes the command, but the module name "Target" decides whose server
  // gets it.
  execute(create(caller, "Target", "VALUE", "2.VALUE"), -42, stream(caller));

  ASSERT_EQ(target->server->executed.size(), 1u);
  const FakeServer::Executed& e = target->server->executed[0];
  EXPECT_EQ(e.first, "VALUE");
  EXPECT_EQ(e.second, "2.VALUE");
  EXPECT_EQ(e.value, -42);
  EXPECT_TRUE(e.withStream);
  EXPECT_TRUE(caller->server->executed.empty());
}

TEST_F(CommandTest, SubmasterFlashHoldsItsSceneAtFullWhileTheValueIsNotZero) {
  const auto plugin = addPlugin("A", {8});
  const Variant flash = create(plugin, "Submaster", "Flashen", "1");
  // Any level the scene reaches comes from the flash, not from the size of the value: 100000 gives
  // 255 on the channel, and 0 releases it to 0. Both changes also raise message 8 for submaster 1.
  execute(flash, 100000, stream(plugin));
  EXPECT_EQ(host.output().value(1), 255);  // submaster 1: the dimmer on channel 1
  execute(flash, 0, stream(plugin));
  EXPECT_EQ(host.output().value(1), 0);
  EXPECT_EQ(plugin->received, (std::vector<std::array<std::int32_t, 3>>{{8, 1, 255}, {8, 1, 0}}));
}

TEST_F(CommandTest, EmptyCommandDoesNothingAndAnUnknownModuleFails) {
  const auto plugin = addPlugin("A");
  // An empty module name is accepted without an error, whereas a name that matches nothing fails,
  // as the next step shows.
  execute(create(plugin, "", "", ""), 100000, stream(plugin));
  EXPECT_TRUE(plugin->server->executed.empty());
  try {
    execute(create(plugin, "Nobody", "X", "Y"), 1, stream(plugin));
    FAIL() << "an unknown module was accepted";
  } catch (const com::Error& e) {
    EXPECT_EQ(std::string(e.description()), "no module \"Nobody\" offers commands");
  }
}

TEST_F(CommandTest, HostActionRunsACommandThroughTheCommandSystem) {
  const auto plugin = addPlugin("A");
  host.runCommand("a", "FUNCTION", "ON", 7);  // module names ignore letter case
  ASSERT_EQ(plugin->server->executed.size(), 1u);
  EXPECT_EQ(plugin->server->executed[0].value, 7);
  // runCommand is given no stream, so the server sees the command without one, unlike a command
  // run by execute above.
  EXPECT_FALSE(plugin->server->executed[0].withStream);

  host.runCommand("Submaster", "Setzen", "2", 255);
  EXPECT_EQ(host.output().value(2), 255);  // submaster 2: the dimmer on channel 2
}

// The command manager works on a real list view through its dispatch face,
// as it does for the plug-in's command window.
class ListViewTest : public CommandTest {
 protected:
  // The members are built in the order they are declared and destroyed in reverse, so listView and
  // commands let go before the view itself goes.
  ListViewTest() : plugin(addPlugin("A")), view(nullptr, "LV") {
    // The view starts with one column of its own. SetupListView has to add to it, not replace it,
    // which gives the five columns expected below.
    view.addColumn("Buttonname", 1844.787);
    listView = com::Ptr<com::IDispatch>(view.object().get());
    commands = com::require<CommandManager>(manager(plugin).toObject());
  }

  com::Ptr<FakePlugin> plugin;
  forms::ListView view;
  com::Ptr<com::IDispatch> listView;
  com::Ptr<CommandManager> commands;
};

TEST_F(ListViewTest, SetupAddsColumnsAndFillWritesTheCommandIntoTheRowModuleFirst) {
  commands->SetupListView(listView);
  EXPECT_EQ(view.columns(), 5);
  // Columns count from 1, and the caption column is the first, so sub-item 1 of a row stands under
  // column 2, "Module".
  EXPECT_EQ(view.columnCaption(2), "Module");

  // The last argument, 5, is what sub-item 4 shows as text; the 0 before it appears in none of the
  // sub-items checked.
  com::Ptr<HostCommand> command =
      com::require<HostCommand>(commands->CreateCommand("Submaster", "Flashen", "1", 0, 5));
  com::Ptr<com::Unknown> row(view.addRow("Befehl").get());
  std::int32_t mode = 1;
  commands->FillListItem(command, row, mode);
  const com::Ptr<forms::ListItem> filled = view.row(1);
  EXPECT_EQ(filled->subItem(1), "Submaster");
  EXPECT_EQ(filled->subItem(2), "Flashen");
  EXPECT_EQ(filled->subItem(3), "1");
  EXPECT_EQ(filled->subItem(4), "5");
}

TEST_F(ListViewTest, EventsRereadTheRowAndHandBackANewCommandOnlyWhenItChanged) {
  commands->SetupListView(listView);
  com::Ptr<HostCommand> command =
      com::require<HostCommand>(commands->CreateCommand("A", "FUNCTION", "ON", 0, 0));
  com::Ptr<com::Unknown> row(view.addRow("Befehl").get());
  std::int32_t mode = 1;
  commands->FillListItem(command, row, mode);

  // A second pointer to the command, kept because the events may replace what `command` points to.
  // It also keeps the old object alive, so the new one cannot get the same address and pass for
  // it.
  const com::Ptr<HostCommand> before = command;
  // The row still says what FillListItem wrote, so the same object must come back, not an equal
  // copy.
  commands->ListViewItemEvent(command, listView, mode);
  EXPECT_EQ(command, before);

  // Sub-item 3 is the second selection. Changing it from "ON" to "OFF" makes the event build a new
  // command from the row, with the module still "A".
  view.row(1)->setSubItem(3, "OFF");
  commands->ListViewTextEvent(command, listView, mode);
  EXPECT_NE(command, before);
  EXPECT_EQ(command->Module(), "A");
  EXPECT_EQ(command->SecondSelection(), "OFF");

  // Sub-item 4 has to read as a number; "lots" does not, and the event fails with an error.
  view.row(1)->setSubItem(4, "lots");
  EXPECT_THROW(commands->ListViewTextEvent(command, listView, mode), com::Error);
}

}  // namespace
}  // namespace kelvo::host::testing
