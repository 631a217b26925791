/*
 * Lays out three bands of controls and turns button clicks into calls by name on the host's helper
 * object and on the stream it hands out as MyStream. Get, Set and Reset take their numbers from
 * the drop-down lists, make their calls and then refresh the COMMON band, so the properties shown
 * there are read after the action. Set and Reset also claim user interaction first when the box is
 * ticked. The helper is taken from the shared code object on each click.
 */
#include "devices/KelvoTestMixer.h"

#include <cstdint>
#include <string>

#include <QColor>
#include <QPalette>
#include <QString>

#include "core/kelvo_test_code.h"
#include "platform/com/late_bound.h"
#include "platform/forms/controls.h"

namespace kelvo {

namespace {

constexpr int channelCount = 512;
constexpr int valueCount = 256;

// The layout: a column of band headings on the left, then each band's label
// and control pairs in rows, the columns shared by the INFO and ACTION rows.
// Labels sit a little lower than the drop-down lists and buttons of their
// row, so their text lines up with the lists' text.
constexpr int headingLeft = 120;
constexpr int headingWidth = 1000;
constexpr int labelDrop = 60;
constexpr int labelHeight = 252;
constexpr int listHeight = 315;
// A button is 372 high against a list's 315, so raising it by 28 leaves 29 below and centres it on
// the list.
constexpr int buttonRise = 28;
constexpr int buttonHeight = 372;
constexpr int infoTop = 180;
constexpr int actionTop = 825;
constexpr int commonTop = 1470;
constexpr int commonSecondTop = 1770;

// Uses `top` as given, unlike rowLabel: the INFO and ACTION callers add labelDrop themselves,
// while COMMON has no lists to line up with and passes its bare top.
QLabel* heading(QWidget* window, const char* name, const char* caption, int top) {
  QLabel* l = forms::label(window, name, caption, headingLeft, top, headingWidth, labelHeight);
  l->setFont(forms::font("MS Sans Serif", 9.6, true));
  return l;
}

QLabel* rowLabel(QWidget* window, const char* name, const char* caption, int left, int rowTop,
                 int width) {
  return forms::label(window, name, caption, left, rowTop + labelDrop, width, labelHeight);
}

QPushButton* rowButton(QWidget* window, const char* name, const char* caption, int left,
                       int rowTop) {
  return forms::button(window, name, caption, left, rowTop - buttonRise, 1080, buttonHeight);
}

forms::DropDownList* rowList(QWidget* window, const char* name, int left, int rowTop) {
  return forms::dropDownList(window, name, left, rowTop, 900, listHeight);
}

// The channel or value a list's pick stands for: the number its entry shows,
// which is its position plus `first`; with nothing picked, first - 1.
std::int16_t pickedNumber(const forms::DropDownList& list, int first) {
  // Position 0 of a channel list gives 0 + 1 = 1 and position 511 gives 512. Results run from -1
  // to 512, so the narrowing loses nothing.
  return static_cast<std::int16_t>(list.listIndex() + first);
}

QString shown(const com::Variant& answer) {
  return QString::fromStdString(answer.toText());
}

}  // namespace

KelvoTestMixer::KelvoTestMixer() : forms::Form(loadedForms(), "KelvoTestMixer") {}

void KelvoTestMixer::createControls(QWidget* window) {
  setCaption("Kelvo-MixerChannel ");
  setClientSizeTwips(9564, 2820);

  Label3 = heading(window, "Label3", "INFO", infoTop + labelDrop);
  Label5 = rowLabel(window, "Label5", "Channel: ", 1200, infoTop, 780);
  Channel1 = rowList(window, "Channel1", 1980, infoTop);
  Label6 = rowLabel(window, "Label6", "Mixer Value: ", 3120, infoTop, 1020);
  value = rowLabel(window, "value", "", 4140, infoTop, 600);
  Label14 = rowLabel(window, "Label14", "Kelvo Value: ", 4980, infoTop, 1020);
  value2 = rowLabel(window, "value2", "", 6000, infoTop, 600);
  getValue = rowButton(window, "getValue", "Get", 7080, infoTop);
  Line1 = forms::hline(window, "Line1", 120, 9444, 660);

  Label4 = heading(window, "Label4", "ACTION", actionTop + labelDrop);
  Label1 = rowLabel(window, "Label1", "Channel: ", 1200, actionTop, 780);
  channel2 = rowList(window, "channel2", 1980, actionTop);
  userInt = forms::checkBox(window, "userInt", "User Interaction", 3120, actionTop + 30, 1740,
                            labelHeight);
  userInt->setFont(forms::font("MS Sans Serif", 7.8, true));
  // The palette is changed as a copy and has to be set back to take effect. Without a colour
  // group, setColor covers them all, so the text is also red in an inactive window.
  QPalette red = userInt->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  userInt->setPalette(red);
  userInt->setToolTip(
      "Dieser Schalter macht das Plugin zum gerade aktiven Tool und nur dann ist das Senden von "
      "DMX-Werten möglich. ");
  Label2 = rowLabel(window, "Label2", "Value: ", 4980, actionTop, 1020);
  myvalue = rowList(window, "myvalue", 6000, actionTop);
  SetValue = rowButton(window, "SetValue", "Set", 7080, actionTop);
  resetValue = rowButton(window, "resetValue", "Reset", 8280, actionTop);
  Line2 = forms::hline(window, "Line2", 120, 9444, 1305);

  Label8 = heading(window, "Label8", "COMMON", commonTop);
  Label13 = forms::label(window, "Label13", "UsedChannels: ", 1200, commonTop, 1260, labelHeight);
  usedCh = forms::label(window, "usedCh", "", 2460, commonTop, 600, labelHeight);
  Label10 = forms::label(window, "Label10", "ID: ", 3120, commonTop, 900, labelHeight);
  Id = forms::label(window, "Id", "", 4020, commonTop, 600, labelHeight);
  Label9 = forms::label(window, "Label9", "GUID: ", 4980, commonTop, 600, labelHeight);
  guid = forms::label(window, "guid", "", 5580, commonTop, 3780, labelHeight);
  Label11 =
      forms::label(window, "Label11", "LastChannel: ", 1200, commonSecondTop, 1260, labelHeight);
  lastCh = forms::label(window, "lastCh", "", 2460, commonSecondTop, 600, labelHeight);
  Label12 = forms::label(window, "Label12", "LastValue: ", 3120, commonSecondTop, 900, labelHeight);
  lastVal = forms::label(window, "lastVal", "", 4020, commonSecondTop, 600, labelHeight);
  Label7 = forms::label(window, "Label7", "Name: ", 4980, commonSecondTop, 600, labelHeight);
  myName = forms::label(window, "myName", "", 5580, commonSecondTop, 3780, labelHeight);
  Line3 = forms::hline(window, "Line3", 120, 9444, 2160);

  myclose = forms::button(window, "myclose", "Close", 120, 2310, 9324, buttonHeight);

  // Both channel lists start at 1 and the value list below starts at 0. The click handlers work
  // out numbers from positions, not from the entry text, so a changed start here needs the same
  // change in the `first` they pass to pickedNumber.
  for (int n = 1; n <= channelCount; ++n) {
    const std::string entry = std::to_string(n);
    Channel1->addItem(entry);
    channel2->addItem(entry);
  }
  for (int n = 0; n < valueCount; ++n) myvalue->addItem(std::to_string(n));

  forms::onClick(getValue, [this] { getValueClick(); });
  forms::onClick(resetValue, [this] { resetValueClick(); });
  forms::onClick(SetValue, [this] { SetValueClick(); });
  forms::onClick(myclose, [this] { myCloseClick(); });
}

void KelvoTestMixer::getValueClick() {
  const com::Variant& helper = code().pluginHelper;
  // Read once, so that both calls below ask about the same channel and the two values shown can be
  // compared.
  const std::int16_t channel = pickedNumber(*Channel1, 1);
  value->setText(shown(com::call(com::get(helper, "MyStream"), "GetChannel", channel)));
  value2->setText(shown(com::call(helper, "ChannelGetValue", channel)));
  refreshCommon();
}

void KelvoTestMixer::resetValueClick() {
  // The claim has to come before the stream call: as the box's tooltip says, DMX values can be
  // sent only while the plug-in is the active tool.
  claimUserInteraction();
  com::call(com::get(code().pluginHelper, "MyStream"), "ResetChannel", pickedNumber(*channel2, 1));
  refreshCommon();
}

void KelvoTestMixer::SetValueClick() {
  claimUserInteraction();
  // Channels count from 1 and values from 0: position 2 in `channel2` with position 128 in
  // `myvalue` sends channel 3 and value 128.
  com::call(com::get(code().pluginHelper, "MyStream"), "SetChannel", pickedNumber(*channel2, 1),
            pickedNumber(*myvalue, 0), true);
  refreshCommon();
}

void KelvoTestMixer::myCloseClick() {
  hide();
}

void KelvoTestMixer::claimUserInteraction() {
  // The box is looked at on each Set or Reset click. Ticking or unticking it makes no call by
  // itself.
  if (userInt->isChecked()) com::call(com::get(code().pluginHelper, "MyStream"), "UserInteraction");
}

void KelvoTestMixer::refreshCommon() {
  const com::Variant& helper = code().pluginHelper;
  // Fetches MyStream again for each property and turns the answer into text. The lambda holds
  // `helper` by reference, so it must not outlive this function.
  const auto read = [&helper](const char* property) {
    return shown(com::get(com::get(helper, "MyStream"), property));
  };
  usedCh->setText(read("UsedChannels"));
  lastCh->setText(read("LastChannel"));
  Id->setText(read("Id"));
  guid->setText(read("guid"));
  lastVal->setText(read("LastValue"));
  myName->setText(read("Name"));
}

}  // namespace kelvo
