// The command window's handlers with real input: the Execute button held and
// let go, the list view's notifications, Flash Submaster 1, Close and the
// title bar, and the tool window's Commands button.

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "platform/com/late_bound.h"
#include "tests/commands/command_window_fixture.h"
#include "tests/core/refs_of.h"
#include "tests/support/caption_fits.h"
#include "tool/KelvoTestMain.h"

namespace kelvo::testing {
namespace {

using com::Variant;
using Calls = std::vector<std::string>;

// The logged arguments differ only in the first one: 100000 while the button is down, 0 once it is
// let go.
const std::string pressed = "HostCommand.Execute(&I4 100000, &I4 0, &I4 100000, &OBJ)";
const std::string released = "HostCommand.Execute(&I4 0, &I4 0, &I4 100000, &OBJ)";
const std::string textEvent = "CommandManager.ListViewTextEvent(&OBJ, &OBJ, &I4 1)";
const std::string itemEvent = "CommandManager.ListViewItemEvent(&OBJ, &OBJ, &I4 1)";

class ShownCommandWindowTest : public CommandWindowTest {
 protected:
  // The script has to be in place before show(), because showing the unloaded window runs Load,
  // and Load calls SetupListView.
  void SetUp() override {
    CommandWindowTest::SetUp();
    // The host's list view set-up adds the module column.
    host.scriptCall("CommandManager.SetupListView", [](com::Args& a) {
      // Load has already added its own column when this runs, so Module becomes the second one,
      // the column that cell(1) and edit(1, ...) address.
      return com::call(com::get(a[0], "ColumnHeaders"), "Add", Variant::missing(),
                       Variant::missing(), "Module", 1440.0);
    });
    w.show();
    QApplication::processEvents();
    // Drops the calls made by Load, so each test compares only what its own input caused.
    host.clearCalls();
  }

  // The centre of a cell of the first row, in viewport coordinates as the mouse helpers need them.
  // The model counts rows from 0, so its row 0 is the list view's row(1).
  QPoint cell(int column) const {
    return w.LV->visualRect(w.LV->model()->index(0, column)).center();
  }
  // Edits the row's caption (0) or a sub-item through its editor; Return
  // commits `text`, Escape cancels.
  void edit(int column, const char* text, Qt::Key key = Qt::Key_Return) {
    ASSERT_TRUE(w.LV->startEdit(w.LV->row(1), column));
    // The editor is looked up after startEdit, as a line edit that is a child of the viewport.
    auto* editor = w.LV->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, key);
    // Lets events queued by the key press run before the caller compares the host's calls.
    QApplication::processEvents();
  }
};

// A press and a release each fetch the stream afresh and then execute, whichever button is used.
// Clearing the log on each pass lets all three buttons be held to the same four calls.
TEST_F(ShownCommandWindowTest, ExecuteRunsWhileAnyButtonIsHeld) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    host.clearCalls();
    QTest::mousePress(w.exec.get(), button);
    EXPECT_EQ(host.calls(), (Calls{"Helper.MyStream()", pressed}));
    QTest::mouseRelease(w.exec.get(), button);
    EXPECT_EQ(host.calls(), (Calls{"Helper.MyStream()", pressed, "Helper.MyStream()", released}));
  }
  // Still the one command created by Load: executing reuses it.
  EXPECT_EQ(host.commands().size(), 1u);
  EXPECT_TRUE(boxes.boxes().empty());
}

// The stream is fetched before Execute, so its failure ends the press with a message box and the
// host command is never reached. The release that follows still gets through to Execute with its
// own values.
TEST_F(ShownCommandWindowTest, AFailingStreamEndsThePressBeforeExecute) {
  host.log().failMember("Helper", "MyStream");
  QTest::mousePress(w.exec.get(), Qt::LeftButton);
  EXPECT_EQ(host.calls(), (Calls{"Helper.MyStream()"}));
  EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{"Host error in Helper.MyStream"}));

  QTest::mouseRelease(w.exec.get(), Qt::LeftButton);
  EXPECT_EQ(host.calls().back(), released);
}

// Uses the plain fixture because Load itself has to fail here. The failed Load leaves the window
// loaded but without a command, and show() does not run Load again, so the handlers find nothing
// to execute.
TEST_F(CommandWindowTest, WithoutAHostCommandExecuteSaysSoAndCallsNothing) {
  host.log().failMember("CommandManager", "CreateCommand");
  EXPECT_THROW(w.load(), com::Error);
  w.show();
  host.clearCalls();

  QTest::mousePress(w.exec.get(), Qt::LeftButton);
  QTest::mouseRelease(w.exec.get(), Qt::LeftButton);
  EXPECT_TRUE(host.calls().empty());
  // One box for the press and one for the release.
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_NE(boxes.boxes().at(0).text.find("There is no host command to execute"),
            std::string::npos);
  EXPECT_EQ(boxes.boxes().at(0).title, "KelvoTest");
}

// One user action on the list view's row and the host calls it must cause. For a click, text and
// key are not used.
struct Notification {
  const char* name;
  int column;        // -1: a click on the row instead of an edit
  const char* text;  // the edit's new text
  Qt::Key key;
  Calls calls;
};

// googletest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const Notification& n, std::ostream* os) {
  *os << n.name;
}

class NotificationTest : public ShownCommandWindowTest,
                         public ::testing::WithParamInterface<Notification> {};

TEST_P(NotificationTest, ReachesTheCommandManager) {
  const Notification& n = GetParam();
  // The row click uses the right button here; the left one is covered by the test of the
  // handed-back command.
  if (n.column < 0) {
    QTest::mouseClick(w.LV->viewport(), Qt::RightButton, {}, cell(1));
  } else {
    edit(n.column, n.text, n.key);
  }
  EXPECT_EQ(host.calls(), n.calls);
  EXPECT_TRUE(boxes.boxes().empty());
}

// A notification that reaches the host is two calls: the command manager is fetched from the
// helper first, then told.
const Calls toManager(const std::string& call) {
  return {"Helper.CommandManager()", call};
}

// The two cancelled edits differ: Escape in the caption sends nothing, while Escape in a sub-item
// still sends the text event.
INSTANTIATE_TEST_SUITE_P(
    Notifications, NotificationTest,
    ::testing::Values(
        Notification{"CaptionEdited", 0, "Neu", Qt::Key_Return, toManager(textEvent)},
        Notification{"CaptionEditCancelled", 0, "Neu", Qt::Key_Escape, {}},
        Notification{"SubItemEdited", 1, "Flashen", Qt::Key_Return, toManager(textEvent)},
        Notification{"SubItemEditCancelled", 1, "Flashen", Qt::Key_Escape, toManager(textEvent)},
        Notification{"RowClicked", -1, "", Qt::Key_Return, toManager(itemEvent)}),
    [](const auto& info) { return std::string(info.param.name); });

// The host puts a new command in place of the one it was passed. The window must adopt it and let
// go of the old one, which leaves the old one with a single reference.
TEST_F(ShownCommandWindowTest, ACommandHandedBackByANotificationIsExecutedNext) {
  host.replaceCommandOn("ListViewItemEvent", {.module = "Blackout", .firstSelection = "Setzen"});
  QTest::mouseClick(w.LV->viewport(), Qt::LeftButton, {}, cell(0));
  ASSERT_EQ(host.commands().size(), 2u);
  EXPECT_EQ(com::identity(w.currentCommand), com::identity(host.commands().at(1)));
  EXPECT_EQ(refsOf(host.commands().at(0).get()), 1u);  // the host's own

  QTest::mousePress(w.exec.get(), Qt::LeftButton);
  EXPECT_EQ(host.log().calls().back().object, "HostCommand");
  // The host's reference and the window's; executing must not leave a further one behind.
  EXPECT_EQ(refsOf(host.commands().at(1).get()), 2u);
}

TEST_F(ShownCommandWindowTest, FlashCreatesTheSubmasterCommandAndExecutesIt) {
  const com::Ptr<HostCommand> first = w.currentCommand;
  // The button is disabled by design, and click() does nothing on a disabled button.
  w.Flash->setEnabled(true);
  w.Flash->click();
  EXPECT_EQ(host.calls(),
            (Calls{"Helper.CommandManager()",
                   "CommandManager.CreateCommand(STR \"Submaster\", STR \"Flashen\", STR \"1\", "
                   "UI1 0, I4 0)",
                   "Helper.MyStream()", pressed}));
  // The new command stays current after the click; it is not used just once and dropped.
  EXPECT_EQ(com::identity(w.currentCommand), com::identity(host.commands().at(1)));
  EXPECT_EQ(host.commands().at(1)->data().secondSelection, "1");
  EXPECT_EQ(refsOf(first.get()), 2u);  // this test's and the host's
}

// Close only hides the window, so showing it again does not run Load. A second Load would put the
// list back to entry 0 and call the host.
TEST_F(ShownCommandWindowTest, CloseHidesKeepingTheStateAndTheCommand) {
  w.Liste->setListIndex(6);
  w.AnAus(1)->setChecked(true);
  w.Wert2->setText("42");
  const com::Ptr<HostCommand> command = w.currentCommand;

  QTest::mouseClick(w.myclose.get(), Qt::LeftButton);
  EXPECT_TRUE(w.isLoaded());
  EXPECT_FALSE(w.isVisible());
  w.show();

  EXPECT_EQ(w.Liste->listIndex(), 6);
  EXPECT_TRUE(w.AnAus(1)->isChecked());
  EXPECT_EQ(w.Wert2->text().toStdString(), "42");
  EXPECT_EQ(w.currentCommand, command);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(ShownCommandWindowTest, TitleBarCloseReleasesAndTheNextOpenLoadsAfresh) {
  w.Liste->setListIndex(6);
  w.AnAus(1)->setChecked(true);
  w.Wert2->setText("42");
  // Counted while the window is loaded, so it includes the one reference that closing must give
  // back.
  const std::uint32_t helperRefs = refsOf(host.helper().get());

  // Unlike the Close button, the title bar unloads: the command is released at once and the next
  // show() runs Load on fresh controls.
  closeByTitleBar(w);
  EXPECT_FALSE(w.isLoaded());
  EXPECT_FALSE(w.currentCommand);
  EXPECT_EQ(refsOf(host.commands().at(0).get()), 1u);
  EXPECT_EQ(refsOf(host.helper().get()), helperRefs - 1);

  w.show();
  EXPECT_EQ(w.Liste->listIndex(), 0);
  EXPECT_TRUE(w.AnAus(0)->isChecked());
  EXPECT_EQ(w.Wert2->text().toStdString(), "0");
  // The second Load created a second command, and the single row and module entry show that
  // nothing was added to the old contents.
  ASSERT_EQ(host.commands().size(), 2u);
  EXPECT_EQ(com::identity(w.currentCommand), com::identity(host.commands().at(1)));
  EXPECT_EQ(w.LV->rows(), 1);
  EXPECT_EQ(w.moduleList->count(), 1);
}

// The first click loads and shows the window. After hide() a second click only shows it again: a
// new Load would create a second command, and fresh controls would lose the typed text.
TEST_F(CommandWindowTest, TheToolWindowsCommandsButtonOpensIt) {
  KelvoTestMain& tool = theWindow<KelvoTestMain>();
  tool.show();
  tool.kelvo_commands->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(host.commands().size(), 1u);

  w.Wert1->setText("kept");
  w.hide();
  tool.kelvo_commands->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Wert1->text().toStdString(), "kept");
  EXPECT_EQ(host.commands().size(), 1u);
  EXPECT_TRUE(boxes.boxes().empty());
  // The fixture calls unload() only on the command window, so the tool window is unloaded here.
  tool.unload();
}

// The check boxes and option buttons keep their designed widths, and their
// captions show whole beside the indicator.
TEST_F(ShownCommandWindowTest, IndicatorCaptionsShowWhole) {
  std::vector<QAbstractButton*> buttons;
  for (std::size_t i = 0; i < w.AnAus.size(); ++i) buttons.push_back(w.AnAus(i).get());
  for (std::size_t i = 0; i < w.flaggs.size(); ++i) buttons.push_back(w.flaggs(i).get());
  // Two option buttons and four check boxes. The count keeps the loop below from passing on empty
  // arrays.
  ASSERT_EQ(buttons.size(), 6u);
  for (QAbstractButton* button : buttons) {
    EXPECT_TRUE(captionFits(button, button->text())) << button->objectName().toStdString();
  }
}

}  // namespace
}  // namespace kelvo::testing
