// The command server's commands as they change the command window, and the
// first command loading the window hidden.

#include <string>

#include "commands/clsCommands.h"
#include "platform/com/late_bound.h"
#include "tests/commands/command_window_fixture.h"
#include "tests/support/expect_error.h"

namespace kelvo::testing {
namespace {

using com::Variant;

// One command as the host sends it, the option button and list entry set beforehand, and what the
// window must show afterwards. List positions count from 0.
struct Command {
  const char* name;
  std::string first;
  std::string second;
  std::int32_t value;
  int anAusBefore;
  int indexBefore;
  // The window after the command.
  int anAus;
  int index;
  std::string wert1, wert2, wert3;
};

void PrintTo(const Command& c, std::ostream* os) {
  *os << c.name;
}

// Calls the server directly through its interface; CommandServerWindowTest below goes by name
// instead.
class ExecuteCommandTest : public CommandWindowTest, public ::testing::WithParamInterface<Command> {
 protected:
  com::Ptr<ICommandServer> server{com::make<clsCommands>().get()};
};

TEST_P(ExecuteCommandTest, ChangesTheWindowAndAnswersEmpty) {
  const Command& c = GetParam();
  // Loaded but not shown, so the visibility check at the end proves that the command did not show
  // the window.
  w.load();
  w.AnAus(c.anAusBefore)->setChecked(true);
  w.Liste->setListIndex(c.indexBefore);
  host.clearCalls();

  // ExecuteCommand gets named copies, so the checks below can tell whether it wrote to its
  // arguments.
  std::string first = c.first, second = c.second;
  std::int32_t value = c.value;
  const Variant answer = server->ExecuteCommand(first, second, value, {}, {});

  EXPECT_TRUE(answer.isEmpty());
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(second, c.second);
  EXPECT_EQ(value, c.value);
  EXPECT_TRUE(w.AnAus(c.anAus)->isChecked());
  // With two option buttons, 1 - anAus is the other one: for 0 it checks that button 1 is off.
  EXPECT_FALSE(w.AnAus(1 - c.anAus)->isChecked());
  EXPECT_EQ(w.Liste->listIndex(), c.index);
  EXPECT_EQ(w.Wert1->text().toStdString(), c.wert1);
  EXPECT_EQ(w.Wert2->text().toStdString(), c.wert2);
  EXPECT_EQ(w.Wert3->text().toStdString(), c.wert3);
  EXPECT_FALSE(w.isVisible());
  // On a loaded window a command changes only the controls and does not talk to the host.
  EXPECT_TRUE(host.calls().empty());
}

// Keys match in any letter case. List keys count from 1 and positions from 0, so "1" selects 0 and
// "10" selects 9. NEXT from 9 wraps to 0, PREVIOUS from 0 wraps to 9. The text must match exactly:
// "05" is not read as 5 and leaves position 3 alone, as do "0" and "11". For FUNCTION, whatever is
// not ON, even an empty text, means Off.
INSTANTIATE_TEST_SUITE_P(
    Keys, ExecuteCommandTest,
    ::testing::Values(
        Command{"FunctionOn", "FUNCTION", "ON", 0, 1, 0, 0, 0, "0", "0", "0"},
        Command{"FunctionOnAnyCase", "function", "oN", 0, 1, 0, 0, 0, "0", "0", "0"},
        Command{"FunctionOff", "FUNCTION", "OFF", 0, 0, 0, 1, 0, "0", "0", "0"},
        Command{"FunctionOffLowerCase", "Function", "off", 0, 0, 0, 1, 0, "0", "0", "0"},
        Command{"FunctionEmptyIsOff", "FUNCTION", "", 0, 0, 0, 1, 0, "0", "0", "0"},
        Command{"FunctionOtherIsOff", "FUNCTION", "ONE", 0, 0, 0, 1, 0, "0", "0", "0"},
        Command{"Next", "LISTSELECT", "NEXT", 0, 0, 4, 0, 5, "0", "0", "0"},
        Command{"NextWraps", "ListSelect", "next", 0, 0, 9, 0, 0, "0", "0", "0"},
        Command{"Previous", "LISTSELECT", "PREVIOUS", 0, 0, 4, 0, 3, "0", "0", "0"},
        Command{"PreviousWraps", "LISTSELECT", "Previous", 0, 0, 0, 0, 9, "0", "0", "0"},
        Command{"One", "LISTSELECT", "1", 0, 0, 5, 0, 0, "0", "0", "0"},
        Command{"Ten", "LISTSELECT", "10", 0, 0, 0, 0, 9, "0", "0", "0"},
        Command{"Zero", "LISTSELECT", "0", 0, 0, 3, 0, 3, "0", "0", "0"},
        Command{"Eleven", "LISTSELECT", "11", 0, 0, 3, 0, 3, "0", "0", "0"},
        Command{"Dashes", "LISTSELECT", "-----", 0, 0, 3, 0, 3, "0", "0", "0"},
        Command{"LeadingZero", "LISTSELECT", "05", 0, 0, 3, 0, 3, "0", "0", "0"},
        Command{"Value1", "VALUE", "1.VALUE", 123456, 0, 0, 0, 0, "123456", "0", "0"},
        Command{"Value2Negative", "value", "2.value", -42, 0, 0, 0, 0, "0", "-42", "0"},
        Command{"Value3", "VALUE", "3.Value", 2147483647, 0, 0, 0, 0, "0", "0", "2147483647"},
        Command{"Value4", "VALUE", "4.VALUE", 9, 0, 0, 0, 0, "0", "0", "0"},
        Command{"Set", "SET", "SET", 9, 1, 2, 1, 2, "0", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

class CommandServerWindowTest : public CommandWindowTest {
 protected:
  // Calls the server by name with the first three arguments by reference. They are named locals
  // because com::ref needs variables that live through the call.
  Variant execute(const char* first, const char* second, std::int32_t value) {
    Variant f(first), s(second), v(value);
    return com::call(Variant(server), "ExecuteCommand", com::ref(f), com::ref(s), com::ref(v),
                     Variant(com::Ptr<com::Unknown>()), Variant(com::Ptr<com::Unknown>()));
  }
  com::Ptr<ICommandServer> server{com::make<clsCommands>().get()};
};

// Load selects position 0 and the command then moves on to 1, so the command runs after Load has
// finished. The second command finds the window loaded, moves from 1 to 2 and makes no host call.
TEST_F(CommandServerWindowTest, TheFirstCommandLoadsTheWindowHidden) {
  ASSERT_FALSE(w.isLoaded());
  EXPECT_TRUE(execute("LISTSELECT", "NEXT", 0).isEmpty());

  EXPECT_TRUE(w.isLoaded());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Liste->listIndex(), 1);
  EXPECT_EQ(host.commands().size(), 1u);
  EXPECT_EQ(host.calls().size(), 10u);  // Load's

  host.clearCalls();
  execute("LISTSELECT", "NEXT", 0);
  EXPECT_EQ(w.Liste->listIndex(), 2);
  EXPECT_TRUE(host.calls().empty());
  EXPECT_FALSE(w.isVisible());
}

// The window is loaded only once a key is found to mean something, so an unknown key costs no host
// call.
TEST_F(CommandServerWindowTest, KeysOutsideTheTablesDoNotLoadTheWindow) {
  for (auto [first, second] :
       {std::pair{"LISTSELECT", "-----"}, std::pair{"VALUE", "0.VALUE"}, std::pair{"SET", "SET"}}) {
    execute(first, second, 1);
  }
  EXPECT_FALSE(w.isLoaded());
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(CommandServerWindowTest, ACommandOnAShownWindowLeavesItShown) {
  w.show();
  execute("VALUE", "1.VALUE", 7);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Wert1->text().toStdString(), "7");
}

// The first command has to load the window, and the error from Load goes back to the caller
// instead of into a message box.
TEST_F(CommandServerWindowTest, AFailingLoadFailsTheCommandToTheHost) {
  host.log().failMember("CommandManager", "CreateCommand");
  EXPECT_TRUE(failsWith(com::codes::hostError, [&] { execute("VALUE", "2.VALUE", 5); }));
  // The window stays loaded, with what Load did before the failure; the
  // command itself was not carried out.
  EXPECT_TRUE(w.isLoaded());
  EXPECT_EQ(w.Wert2->text().toStdString(), "0");
  EXPECT_TRUE(boxes.boxes().empty());

  // The window now counts as loaded, so Load is not tried again and the same command succeeds.
  execute("VALUE", "2.VALUE", 5);
  EXPECT_EQ(w.Wert2->text().toStdString(), "5");
}

}  // namespace
}  // namespace kelvo::testing
