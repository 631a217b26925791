// The command window as designed, and its Load against the recording host:
// the host calls in order with their argument kinds, the row the host fills,
// and where a failing call leaves the window.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/com/late_bound.h"
#include "platform/forms/geometry.h"
#include "tests/commands/command_window_fixture.h"
#include "tests/support/expect_error.h"

namespace kelvo::testing {
namespace {

using com::Variant;

// The complete host conversation of one Load. It comes in pairs: the helper hands out the service,
// then the service is called, and the service is fetched anew for every pair. LoadFailure counts
// into this list, so the entries and their order also decide where those cases stop.
const std::vector<std::string> loadCalls{
    "Helper.CommandManager()",
    "CommandManager.CreateCommand(STR \"\", STR \"\", STR \"\", UI1 0, I4 0)",
    "Helper.Translator()",
    "Translator.Translate(STR \"Buttonname\")",
    "Helper.CommandManager()",
    "CommandManager.SetupListView(&OBJ)",
    "Helper.Translator()",
    "Translator.Translate(STR \"Befehl\")",
    "Helper.CommandManager()",
    "CommandManager.FillListItem(&OBJ, &OBJ, &I4 1)",
};

// Converts a place given in twips to pixels. Each number is converted on its own, horizontal ones
// with twipsX and vertical ones with twipsY, so the results can be compared exactly with a
// control's geometry.
QRect twips(int left, int top, int width, int height) {
  return QRect(forms::twipsX(left), forms::twipsY(top), forms::twipsX(width),
               forms::twipsY(height));
}

// The visible text of a control, whatever its kind. Check boxes, option buttons and push buttons
// share the QAbstractButton branch. Kinds without a single text, such as the lists, give an empty
// string, which is what the table below expects for them.
std::string textOf(QWidget* control) {
  if (auto* l = qobject_cast<QLabel*>(control)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(control)) return g->title().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text().toStdString();
  return {};
}

TEST_F(CommandWindowTest, LoadsAsDesigned) {
  QWidget* window = w.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "KelvoTestCommands");
  EXPECT_EQ(window->size(), twips(0, 0, 8208, 8136).size());
  EXPECT_FALSE(w.isVisible());

  // One row of the design. The place is relative to the parent, as QWidget::geometry() reports it:
  // Wert1 at 960, 360 is measured from the corner of Frame3, not of the window.
  struct Control {
    const char* name;
    const char* parent;
    QRect place;
    const char* text;
    bool enabled;
  };
  const Control controls[] = {
      {"Label4", "KelvoTestCommands", twips(120, 120, 2892, 372), "Plugin Commands", true},
      {"Frame1", "KelvoTestCommands", twips(120, 600, 1812, 1932), "Function Command", true},
      {"AnAus(0)", "Frame1", twips(120, 240, 1332, 372), "On", true},
      {"AnAus(1)", "Frame1", twips(120, 600, 1332, 372), "Off", true},
      {"Label6", "Frame1", twips(120, 1200, 612, 252), "Flags : ", true},
      {"Lflag", "Frame1", twips(840, 1200, 612, 252), "", true},
      {"Frame2", "KelvoTestCommands", twips(2040, 600, 1812, 1932), "ListSelection", true},
      {"Liste", "Frame2", twips(120, 240, 1572, 1488), "", true},
      {"Frame3", "KelvoTestCommands", twips(3960, 600, 1812, 1932), "GetValue", true},
      {"Label1", "Frame3", twips(120, 360, 732, 252), "Value1 :", true},
      {"Wert1", "Frame3", twips(960, 360, 732, 288), "0", true},
      {"Label2", "Frame3", twips(120, 840, 732, 252), "Value2 :", true},
      {"Wert2", "Frame3", twips(960, 840, 732, 288), "0", true},
      {"Label3", "Frame3", twips(120, 1320, 732, 252), "Value3 :", true},
      {"Wert3", "Frame3", twips(960, 1320, 732, 288), "0", true},
      {"Label5", "KelvoTestCommands", twips(120, 2760, 2892, 372), "Kelvo Commands", true},
      {"LV", "KelvoTestCommands", twips(120, 3240, 7932, 732), "", true},
      {"exec", "KelvoTestCommands", twips(120, 4200, 7932, 492), "Execute", true},
      {"Label7", "KelvoTestCommands", twips(360, 5280, 1332, 252), "Module : ", false},
      {"moduleList", "KelvoTestCommands", twips(1800, 5280, 1692, 288), "", false},
      {"Command1", "KelvoTestCommands", twips(3960, 5280, 972, 492), "Execute", false},
      {"Flash", "KelvoTestCommands", twips(6000, 5280, 1572, 492), "Flash Submaster 1", false},
      {"Label8", "KelvoTestCommands", twips(360, 5640, 1332, 252), "First Argument : ", false},
      {"firstArgList", "KelvoTestCommands", twips(1800, 5640, 1692, 288), "", false},
      {"Label9", "KelvoTestCommands", twips(240, 6000, 1452, 252), "Second Argument : ", false},
      {"secondArgList", "KelvoTestCommands", twips(1800, 6000, 1692, 288), "", false},
      {"Label10", "KelvoTestCommands", twips(480, 6360, 1212, 252), "Flags : ", false},
      {"flaggs(0)", "KelvoTestCommands", twips(1800, 6360, 732, 252), "switch", false},
      {"flaggs(1)", "KelvoTestCommands", twips(2760, 6360, 972, 252), "use value", false},
      {"flaggs(2)", "KelvoTestCommands", twips(3960, 6360, 972, 252), "ask value", false},
      {"flaggs(3)", "KelvoTestCommands", twips(5040, 6360, 852, 252), "ignore 0", false},
      {"Label11", "KelvoTestCommands", twips(240, 6720, 1452, 252), "Value : ", false},
      {"myValue", "KelvoTestCommands", twips(1800, 6720, 1212, 288), "Text1", false},
      {"myclose", "KelvoTestCommands", twips(240, 7440, 7812, 492), "Close", true},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    // The search goes through all levels below the window, so controls inside a frame are found
    // too. That is why the parent is checked separately.
    auto* control = window->findChild<QWidget*>(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName().toStdString(), c.parent);
    EXPECT_EQ(control->geometry(), c.place);
    EXPECT_EQ(textOf(control), c.text);
    EXPECT_EQ(control->isEnabled(), c.enabled);
  }
  for (QLabel* right :
       {w.Label7.get(), w.Label8.get(), w.Label9.get(), w.Label10.get(), w.Label11.get()})
    EXPECT_TRUE(right->alignment() & Qt::AlignRight) << right->objectName().toStdString();
  for (QLabel* heading : {w.Label4.get(), w.Label5.get()}) {
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->font().pointSizeF(), 12.0);
  }
  EXPECT_EQ(w.Liste->font().pointSizeF(), 9.6);
  EXPECT_EQ(w.Line2->geometry().left(), forms::twipsX(120));
  // QRect::right() is the last pixel inside, one less than left plus width, so 1 is added to get
  // the edge at 8040 twips.
  EXPECT_EQ(w.Line2->geometry().right() + 1, forms::twipsX(8040));
  EXPECT_EQ(w.Line1->geometry().left(), forms::twipsX(240));

  // The list view's settings.
  EXPECT_EQ(w.LV->view(), 3);
  EXPECT_TRUE(w.LV->fullRowSelect());
  EXPECT_EQ(w.LV->rowFont().pointSizeF(), 8.4);
  EXPECT_EQ(w.LV->titleFont().pointSizeF(), 8.4);
  EXPECT_EQ(w.LV->titleHeight(), 255);
  EXPECT_FALSE(w.LV->playSounds());
}

// The whole of a successful Load: the controls it fills itself, the host calls, and what it does
// with the answers.
TEST_F(CommandWindowTest, LoadFillsTheUpperHalfAndTalksToTheHostInOrder) {
  w.load();

  std::vector<std::string> entries;
  for (int i = 0; i < w.Liste->count(); ++i) entries.push_back(w.Liste->itemText(i));
  EXPECT_EQ(entries,
            (std::vector<std::string>{"1. Item", "2. Item", "3. Item", "4. Item", "5. Item",
                                      "6. Item", "7. Item", "8. Item", "9. Item", "10. Item"}));
  EXPECT_EQ(w.Liste->listIndex(), 0);
  EXPECT_TRUE(w.AnAus(0)->isChecked());
  EXPECT_FALSE(w.AnAus(1)->isChecked());

  // Compares the complete log, so an additional, missing or reordered call fails as well as a
  // wrong argument.
  EXPECT_EQ(host.calls(), loadCalls);
  const CommandData created = host.commands().at(0)->data();
  EXPECT_EQ(created.module, "");
  EXPECT_EQ(created.flags, 0);
  EXPECT_EQ(created.value, 0);
  // Compared by identity, because the window and the host may hold the same object through
  // different interface pointers.
  EXPECT_EQ(com::identity(w.currentCommand), com::identity(host.commands().at(0)));

  // The host adds no column unless SetupListView is scripted, so the only column is the one Load
  // adds. Its caption shows that the unscripted translator answers with the text it was given.
  ASSERT_EQ(w.LV->columns(), 1);
  EXPECT_EQ(w.LV->columnCaption(1), "Buttonname");
  EXPECT_DOUBLE_EQ(w.LV->columnWidthTwips(1), 1844.787);
  ASSERT_EQ(w.LV->rows(), 1);
  EXPECT_EQ(w.LV->row(1)->text(), "Befehl");
  EXPECT_EQ(w.moduleList->count(), 1);
  // The module entry is added but not selected.
  EXPECT_EQ(w.moduleList->listIndex(), -1);
  for (forms::DropDownList* list : {w.firstArgList.get(), w.secondArgList.get()})
    EXPECT_EQ(list->count(), 0);
  for (std::size_t i = 0; i < w.flaggs.size(); ++i) EXPECT_FALSE(w.flaggs(i)->isChecked());
}

// Command and row are passed to FillListItem by reference, so the host may replace both. The test
// makes the replacements first and then checks which object each later step of Load works on.
TEST_F(CommandWindowTest, LoadTakesBackWhatTheHostLeavesInFillListItem) {
  // The host names the module in the row, and hands back another command and
  // another row (one of a second list view).
  const com::Ptr<com::Unknown> other = com::require<IKelvoCommands>(host.helper())
                                           ->CommandManager()
                                           ->CreateCommand(Variant("Submaster"), Variant("Flashen"),
                                                           Variant("1"), std::uint8_t{0}, 0);
  // Declared outside the script so that the row handed back still belongs to a living list view
  // when Load goes on to use it.
  forms::ListView otherView(nullptr, "otherView");
  const com::Ptr<forms::ListItem> otherRow = otherView.addRow("other row");
  host.script("Translator.Translate", Variant("Befehl (translated)"));
  host.scriptCall("CommandManager.FillListItem", [&](com::Args& a) {
    // The index comes first and the new value last, so this sets sub-item 1 to Submaster.
    std::vector<Variant> args{Variant(std::int32_t{1}), Variant("Submaster")};
    // Has to come before a[1] is overwritten: the name must go into the row that Load passed, not
    // into the replacement.
    com::invokeByName(a[1], "SubItems", com::CallKind::PropertyPut, args);
    a[0] = Variant(other);
    a[1] = Variant(otherRow);
    return Variant();
  });
  host.clearCalls();
  w.load();

  // The test's own command and the one Load created. The current one must be the first, which the
  // script handed back.
  EXPECT_EQ(host.commands().size(), 2u);
  EXPECT_EQ(com::identity(w.currentCommand), com::identity(other));
  // The row handed back gets the current item's caption; the module entry is
  // the current item's first sub-item.
  EXPECT_EQ(otherRow->text(), "Befehl (translated)");
  EXPECT_EQ(w.moduleList->itemText(0), "Submaster");
}

// A host call that fails during Load and the state it leaves behind: how many columns and rows the
// list view has, and whether the window already holds a command.
struct LoadFailure {
  const char* name;
  std::size_t failingCall;  // in loadCalls, from 1
  int columns;
  int rows;
  bool command;
};

void PrintTo(const LoadFailure& f, std::ostream* os) {
  *os << f.name;
}

class LoadFailureTest : public CommandWindowTest,
                        public ::testing::WithParamInterface<LoadFailure> {};

// The steps before the failing call stay done, the later ones are not done.
TEST_P(LoadFailureTest, LeavesTheLaterStepsUndone) {
  const LoadFailure& f = GetParam();
  // Nothing calls the host before load(), so call number n is entry n of loadCalls.
  host.log().failCallNumber(f.failingCall);
  EXPECT_THROW(w.load(), com::Error);

  // A failed Load does not unload the window; what was done so far stays visible.
  EXPECT_TRUE(w.isLoaded());
  // The failing call is itself logged, so the expected log includes it: for 4 it is the first four
  // entries, ending with the translation of Buttonname.
  EXPECT_EQ(host.calls(),
            std::vector<std::string>(loadCalls.begin(), loadCalls.begin() + f.failingCall));
  // The list is filled before the first host call, so it is complete in every case. The module
  // list at the end of this test is filled only after the last call, so it is empty in every case.
  EXPECT_EQ(w.Liste->count(), 10);
  EXPECT_EQ(w.Wert3->text().toStdString(), "0");
  EXPECT_EQ(w.LV->columns(), f.columns);
  EXPECT_EQ(w.LV->rows(), f.rows);
  EXPECT_EQ(static_cast<bool>(w.currentCommand), f.command);
  EXPECT_EQ(w.moduleList->count(), 0);
}

// The numbers follow from the order of Load. A caption is translated before its column or row is
// added, so failing at 4 leaves no column and failing at 8 leaves the column but no row.
// SetupListView at 6 comes after the column, and FillListItem at 10 after the row. The command is
// held from call 2 on, so only the first two cases end without one.
INSTANTIATE_TEST_SUITE_P(Calls, LoadFailureTest,
                         ::testing::Values(LoadFailure{"CommandManager", 1, 0, 0, false},
                                           LoadFailure{"CreateCommand", 2, 0, 0, false},
                                           LoadFailure{"ColumnCaption", 4, 0, 0, true},
                                           LoadFailure{"SetupListView", 6, 1, 0, true},
                                           LoadFailure{"RowCaption", 8, 1, 0, true},
                                           LoadFailure{"FillListItem", 10, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandWindowTest, WithoutAHelperLoadStopsBeforeTheHost) {
  // Replaces the helper that SetUp put in place with an empty one.
  code().pluginHelper = Variant();
  EXPECT_TRUE(failsWith(com::codes::objectNotSet, [&] { w.load(); }));
  // Load selects the first entry before it needs the helper, so this is done although the host was
  // never reached.
  EXPECT_EQ(w.Liste->listIndex(), 0);
  EXPECT_EQ(w.Wert1->text().toStdString(), "0");
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace kelvo::testing
