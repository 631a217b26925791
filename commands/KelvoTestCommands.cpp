/*
 * Lays out a window with controls for trying plug-in commands on top, a list view showing one host
 * command beneath them, and a disabled row for composing a command. createControls has to run
 * before onLoad, which dereferences the controls it builds. onLoad keeps the helper's command
 * interface in helperCommands_, and manager() goes through that to reach the command manager. The
 * command held in currentCommand is created there and drawn into the list view by the manager
 * rather than by the form. onUnload drops both references, so manager() throws from then until the
 * next load.
 */
#include "commands/KelvoTestCommands.h"

#include <iterator>
#include <string>

#include "core/kelvo_test_code.h"
#include "platform/com/late_bound.h"

namespace kelvo {

namespace {

constexpr double commandColumnWidthTwips = 1844.787;

QLabel* boldHeading(QWidget* window, const char* name, const std::string& caption, int top) {
  QLabel* heading = forms::label(window, name, caption, 120, top, 2892, 372);
  heading->setFont(forms::font("MS Sans Serif", 12, true));
  return heading;
}

// A caption of the disabled composing row.
QLabel* rowLabel(QWidget* window, const char* name, const std::string& caption, int left, int top,
                 int width) {
  // Callers choose left and width so that the captions end on one line: 360 + 1332, 240 + 1452 and
  // 480 + 1212 all give 1692, just short of the fields at 1800. Keep that sum when changing either
  // number.
  QLabel* label = forms::label(window, name, caption, left, top, width, 252);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setEnabled(false);
  return label;
}

forms::DropDownList* rowList(QWidget* window, const char* name, int top) {
  auto* list = forms::dropDownList(window, name, 1800, top, 1692, 288);
  list->setEnabled(false);
  return list;
}

// Both Translator and Translate are looked up by name at run time, so the compiler does not catch
// a misspelling here.
com::Variant translated(const char* text) {
  return com::call(com::get(code().pluginHelper, "Translator"), "Translate", text);
}

}  // namespace

KelvoTestCommands::KelvoTestCommands() : forms::Form(loadedForms(), "KelvoTestCommands") {}

void KelvoTestCommands::createControls(QWidget* window) {
  setCaption("KelvoTestCommands");
  setClientSizeTwips(8208, 8136);

  Label4 = boldHeading(window, "Label4", "Plugin Commands", 120);

  Frame1 = forms::frame(window, "Frame1", "Function Command", 120, 600, 1812, 1932);
  // The order of the add calls gives the index: onLoad checks AnAus(0) and relies on it being
  // "On".
  AnAus.add(forms::optionButton(Frame1.get(), "AnAus(0)", "On", 120, 240, 1332, 372));
  AnAus.add(forms::optionButton(Frame1.get(), "AnAus(1)", "Off", 120, 600, 1332, 372));
  Label6 = forms::label(Frame1.get(), "Label6", "Flags : ", 120, 1200, 612, 252);
  Lflag = forms::label(Frame1.get(), "Lflag", "", 840, 1200, 612, 252);

  Frame2 = forms::frame(window, "Frame2", "ListSelection", 2040, 600, 1812, 1932);
  Liste = new forms::ListBox(Frame2.get(), "Liste");
  forms::place(Liste.get(), 120, 240, 1572, 1488);
  Liste->setFont(forms::font("MS Sans Serif", 9.6));

  Frame3 = forms::frame(window, "Frame3", "GetValue", 3960, 600, 1812, 1932);
  Label1 = forms::label(Frame3.get(), "Label1", "Value1 :", 120, 360, 732, 252);
  Wert1 = forms::textBox(Frame3.get(), "Wert1", "", 960, 360, 732, 288);
  Label2 = forms::label(Frame3.get(), "Label2", "Value2 :", 120, 840, 732, 252);
  Wert2 = forms::textBox(Frame3.get(), "Wert2", "", 960, 840, 732, 288);
  Label3 = forms::label(Frame3.get(), "Label3", "Value3 :", 120, 1320, 732, 252);
  Wert3 = forms::textBox(Frame3.get(), "Wert3", "", 960, 1320, 732, 288);

  Label5 = boldHeading(window, "Label5", "Kelvo Commands", 2760);

  LV = new forms::ListView(window, "LV");
  forms::place(LV.get(), 120, 3240, 7932, 732);
  LV->setView(3);
  LV->setFullRowSelect(true);
  LV->setListIndex(-1);
  LV->setRowFont(forms::font("Verdana", 8.4));
  LV->setTitleFont(forms::font("Verdana", 8.4));
  LV->setTitleHeight(255);
  LV->setPlaySounds(false);

  exec = forms::button(window, "exec", "Execute", 120, 4200, 7932, 492);
  Line2 = forms::hline(window, "Line2", 120, 8040, 4920);

  // The composing row: disabled, and nothing enables it.
  Label7 = rowLabel(window, "Label7", "Module : ", 360, 5280, 1332);
  moduleList = rowList(window, "moduleList", 5280);
  Command1 = forms::button(window, "Command1", "Execute", 3960, 5280, 972, 492);
  Command1->setEnabled(false);
  Flash = forms::button(window, "Flash", "Flash Submaster 1", 6000, 5280, 1572, 492);
  Flash->setEnabled(false);
  Label8 = rowLabel(window, "Label8", "First Argument : ", 360, 5640, 1332);
  firstArgList = rowList(window, "firstArgList", 5640);
  Label9 = rowLabel(window, "Label9", "Second Argument : ", 240, 6000, 1452);
  secondArgList = rowList(window, "secondArgList", 6000);
  Label10 = rowLabel(window, "Label10", "Flags : ", 480, 6360, 1212);
  struct Flag {
    const char* caption;
    int left;
    int width;
  };
  // Each box must end before the next begins: "switch" runs from 1800 to 2532 and "use value"
  // starts at 2760. The position in this table is also the index in flaggs.
  const Flag flags[] = {{"switch", 1800, 732},
                        {"use value", 2760, 972},
                        {"ask value", 3960, 972},
                        {"ignore 0", 5040, 852}};
  for (std::size_t i = 0; i < std::size(flags); ++i) {
    const Flag& f = flags[i];
    const std::string name = forms::arrayName("flaggs", i);
    QCheckBox* box = forms::checkBox(window, name.c_str(), f.caption, f.left, 6360, f.width, 252);
    box->setEnabled(false);
    flaggs.add(box);
  }
  Label11 = rowLabel(window, "Label11", "Value : ", 240, 6720, 1452);
  myValue = forms::textBox(window, "myValue", "Text1", 1800, 6720, 1212, 288);
  myValue->setEnabled(false);

  Line1 = forms::hline(window, "Line1", 240, 8040, 7320);
  myclose = forms::button(window, "myclose", "Close", 240, 7440, 7812, 492);

  // Connected last, when every control exists, so no handler can meet one that is still unbuilt.
  // Press and release of exec are handled separately, not as one click.
  forms::onMouseDown(exec, [this] { execMouseDown(); });
  forms::onMouseUp(exec, [this] { execMouseUp(); });
  forms::onClick(Flash, [this] { FlashClick(); });
  forms::onClick(myclose, [this] { mycloseClick(); });
  forms::onCaptionEditEnd(
      LV, [this](const std::string&, const std::string& newText) { captionEditEnd(newText); });
  forms::onSubItemEditEnd(LV, [this](const std::string&, const std::string&) { textEvent(); });
  forms::onItemClick(
      LV, [this](const com::Ptr<forms::ListItem>&, std::int32_t, std::int32_t) { itemEvent(); });
  // Answers every edit query with -1, the COM value for true, whichever row or column asks.
  forms::onEditQuery(LV, [](const std::string&, std::int32_t, std::int16_t& allow) { allow = -1; });
}

void KelvoTestCommands::onLoad() {
  Liste->clearItems();
  for (int entry = 1; entry <= 10; ++entry) Liste->addItem(std::to_string(entry) + ". Item");
  // Index 0 is the entry "1. Item", since the captions count from 1.
  Liste->setListIndex(0);

  AnAus(0)->setChecked(true);

  for (QLineEdit* box : {Wert1.get(), Wert2.get(), Wert3.get()}) box->setText("0");

  // Must come before the first manager() call below, which throws while helperCommands_ is empty.
  helperCommands_ = com::require<IKelvoCommands>(code().pluginHelper.toObject());

  const com::Variant none("");
  currentCommand = com::require<HostCommand>(
      manager()->CreateCommand(none, none, none, std::uint8_t{0}, std::int32_t{0}));

  LV->addColumn(translated("Buttonname").toText(), commandColumnWidthTwips);

  com::Ptr<com::IDispatch> listView = LV->object();
  // The manager gets the view after its first column is added and before any row is, so columns
  // added later are not there when it sets the view up.
  manager()->SetupListView(listView);

  com::Ptr<com::Unknown> row = LV->addRow(translated("Befehl").toText());

  std::int32_t mode = 1;
  manager()->FillListItem(currentCommand, row, mode);
  // Queried only after FillListItem has run, so the text below goes to whatever row refers to by
  // then.
  const com::Variant filled(com::require<forms::IListItem>(row));

  const com::Variant view(LV->object());
  // The text is read from the view's selected item, not from row; the module name added below
  // comes from that item too.
  com::put(filled, "Text", com::get(com::get(view, "SelectedItem"), "Text"));

  moduleList->addItem(
      com::get(com::get(view, "SelectedItem"), "SubItems", std::int32_t{1}).toText());
}

// The command is released before the interface through which its manager was reached.
void KelvoTestCommands::onUnload() {
  currentCommand.reset();
  helperCommands_.reset();
}

// Asks the helper afresh on each call instead of caching the manager. A missing helper and a
// missing manager both raise objectNotSet, so callers can use the result without a null check.
com::Ptr<CommandManager> KelvoTestCommands::manager() const {
  if (!helperCommands_) throw com::Error::objectNotSet();
  com::Ptr<CommandManager> m = helperCommands_->CommandManager();
  if (!m) throw com::Error::objectNotSet();
  return m;
}

}  // namespace kelvo
