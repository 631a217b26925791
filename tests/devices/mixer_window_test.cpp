// The tester as designed: its controls, whole captions, bands and lists;
// opened from the tool window, hidden by Close with everything kept, built
// afresh after the title bar's close.

#include <string>
#include <vector>

#include <QString>

#include "tests/devices/mixer_fixture.h"
#include "tests/support/caption_fits.h"
#include "tests/support/window_design.h"
#include "tests/support/window_states.h"
#include "tool/KelvoTestMain.h"

namespace kelvo::testing {
namespace {

// Checks the mixer tester's window itself rather than its host calls. One table of designed
// controls serves two tests, which compare it with the live window and measure its captions. The
// others read the live controls: their place between the lines, the list entries and the look of
// the check box. The last test goes through the tool window to tell hiding, which keeps the
// contents, from closing, which drops them. The fixture loads the window anew for each test, so
// none sees another's picks.
const DesignFont headingFont{"MS Sans Serif", 9.6, true};

// The trailing space belongs to the expected title.
const DesignedWindow mixerWindow = {"Kelvo-MixerChannel ", 9564, 2820};
// The names must equal the Qt object names, since the caption test looks the controls up by them.
// A null caption marks a list or a line, and "" a label that starts empty and is filled by a
// click.
const std::vector<DesignedControl> mixerControls = {
    {"Label3", Kind::Label, "INFO", 120, 240, 1000, 252, true, headingFont},
    {"Label5", Kind::Label, "Channel: ", 1200, 240, 780, 252},
    {"Channel1", Kind::DropDownList, nullptr, 1980, 180, 900, 315},
    {"Label6", Kind::Label, "Mixer Value: ", 3120, 240, 1020, 252},
    {"value", Kind::Label, "", 4140, 240, 600, 252},
    {"Label14", Kind::Label, "Kelvo Value: ", 4980, 240, 1020, 252},
    {"value2", Kind::Label, "", 6000, 240, 600, 252},
    {"getValue", Kind::Button, "Get", 7080, 152, 1080, 372},
    {"Line1", Kind::Line, nullptr, 120, 660, 9324, 0},
    {"Label4", Kind::Label, "ACTION", 120, 885, 1000, 252, true, headingFont},
    {"Label1", Kind::Label, "Channel: ", 1200, 885, 780, 252},
    {"channel2", Kind::DropDownList, nullptr, 1980, 825, 900, 315},
    {"userInt", Kind::CheckBox, "User Interaction", 3120, 855, 1740, 252, true,
     DesignFont{"MS Sans Serif", 7.8, true}},
    {"Label2", Kind::Label, "Value: ", 4980, 885, 1020, 252},
    {"myvalue", Kind::DropDownList, nullptr, 6000, 825, 900, 315},
    {"SetValue", Kind::Button, "Set", 7080, 797, 1080, 372},
    {"resetValue", Kind::Button, "Reset", 8280, 797, 1080, 372},
    {"Line2", Kind::Line, nullptr, 120, 1305, 9324, 0},
    {"Label8", Kind::Label, "COMMON", 120, 1470, 1000, 252, true, headingFont},
    {"Label13", Kind::Label, "UsedChannels: ", 1200, 1470, 1260, 252},
    {"usedCh", Kind::Label, "", 2460, 1470, 600, 252},
    {"Label10", Kind::Label, "ID: ", 3120, 1470, 900, 252},
    {"Id", Kind::Label, "", 4020, 1470, 600, 252},
    {"Label9", Kind::Label, "GUID: ", 4980, 1470, 600, 252},
    {"guid", Kind::Label, "", 5580, 1470, 3780, 252},
    {"Label11", Kind::Label, "LastChannel: ", 1200, 1770, 1260, 252},
    {"lastCh", Kind::Label, "", 2460, 1770, 600, 252},
    {"Label12", Kind::Label, "LastValue: ", 3120, 1770, 900, 252},
    {"lastVal", Kind::Label, "", 4020, 1770, 600, 252},
    {"Label7", Kind::Label, "Name: ", 4980, 1770, 600, 252},
    {"myName", Kind::Label, "", 5580, 1770, 3780, 252},
    {"Line3", Kind::Line, nullptr, 120, 2160, 9324, 0},
    {"myclose", Kind::Button, "Close", 120, 2310, 9324, 372},
};

TEST_F(MixerTest, OpensAsDesigned) {
  expectDesign(w.window(), mixerWindow, mixerControls);
}

// Every caption shows whole at its font: in a label's own width, and beside a
// check box's indicator.
TEST_F(MixerTest, EveryCaptionShowsWhole) {
  for (const DesignedControl& designed : mixerControls) {
    // Null is tested before the first character is read; both kinds of row have no caption to
    // measure.
    if (!designed.caption || !*designed.caption) continue;
    SCOPED_TRACE(designed.name);
    // findChild returns null for an unknown name, so the ASSERT below stops the test before the
    // pointer is used.
    const QWidget* control = w.window()->findChild<QWidget*>(designed.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(captionFits(control, QString::fromUtf8(designed.caption)));
  }
}

TEST_F(MixerTest, TheThreeBandsLieBetweenTheirLines) {
  const std::vector<std::vector<QWidget*>> bands = {
      {w.Label3.get(), w.Label5.get(), w.Channel1.get(), w.Label6.get(), w.value.get(),
       w.Label14.get(), w.value2.get(), w.getValue.get()},
      {w.Label4.get(), w.Label1.get(), w.channel2.get(), w.userInt.get(), w.Label2.get(),
       w.myvalue.get(), w.SetValue.get(), w.resetValue.get()},
      {w.Label8.get(), w.Label13.get(), w.usedCh.get(), w.Label10.get(), w.Id.get(), w.Label9.get(),
       w.guid.get(), w.Label11.get(), w.lastCh.get(), w.Label12.get(), w.lastVal.get(),
       w.Label7.get(), w.myName.get()},
      {w.myclose.get()}};
  // Five borders for four bands: band i lies between lines[i] and lines[i + 1], with the window's
  // top and bottom edges as the outer two. A new band needs an entry in both lists.
  const std::vector<int> lines = {0, w.Line1->y(), w.Line2->y(), w.Line3->y(),
                                  w.window()->height()};
  for (std::size_t band = 0; band < bands.size(); ++band) {
    for (QWidget* control : bands[band]) {
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_GT(control->geometry().top(), lines[band]);
      // QRect's bottom() is the last pixel row inside the control: top 10 and height 20 give 29,
      // so the control may end directly above a line at 30. Geometry and y() are relative to the
      // parent, so the comparison relies on controls and lines sharing one.
      EXPECT_LT(control->geometry().bottom(), lines[band + 1]);
    }
  }
  // A line must also span more than half the window, or its y alone would say little about
  // dividing the bands.
  for (QFrame* line : {w.Line1.get(), w.Line2.get(), w.Line3.get()})
    EXPECT_GT(line->width(), w.window()->width() / 2);
}

TEST_F(MixerTest, ListsHoldChannelsAndValuesWithNothingPicked) {
  struct List {
    forms::DropDownList* list;
    // The number shown by entry 0: channels count from 1 to 512, values from 0 to 255.
    int first;
    int count;
  };
  for (const List& l : {List{w.Channel1.get(), 1, 512}, List{w.channel2.get(), 1, 512},
                        List{w.myvalue.get(), 0, 256}}) {
    SCOPED_TRACE(l.list->objectName().toStdString());
    ASSERT_EQ(l.list->count(), l.count);
    // ASSERT stops at the first wrong entry, where EXPECT could report hundreds for one shifted
    // list.
    for (int i = 0; i < l.count; ++i) ASSERT_EQ(l.list->itemText(i), std::to_string(l.first + i));
    // Filling the list must not pick an entry, as a click would then send a channel or value the
    // user never chose.
    EXPECT_EQ(l.list->listIndex(), -1);
    EXPECT_FALSE(l.list->isEditable());
  }
}

TEST_F(MixerTest, UserInteractionBoxIsRedBoldAndExplainsItself) {
  EXPECT_FALSE(w.userInt->isChecked());
  // Asks the widget for its own foreground role, so the check holds whichever palette role the box
  // draws its text with.
  EXPECT_EQ(w.userInt->palette().color(w.userInt->foregroundRole()), QColor(255, 0, 0));
  EXPECT_TRUE(w.userInt->font().bold());
  EXPECT_EQ(w.userInt->font().pointSizeF(), 7.8);
  // The German text says that the switch makes the plug-in the currently active tool, and that
  // only then can DMX values be sent. The trailing space is compared too.
  EXPECT_EQ(w.userInt->toolTip().toStdString(),
            "Dieser Schalter macht das Plugin zum gerade aktiven Tool und nur dann ist das "
            "Senden von DMX-Werten möglich. ");
}

TEST_F(MixerTest, CloseHidesAndTheToolWindowShowsItAgainAsItWas) {
  KelvoTestMain& tool = theWindow<KelvoTestMain>();
  tool.show();
  // SetUp has already shown the window; unloading it makes the tool window's button do the
  // opening.
  w.unload();
  click(tool.kelvo_mixerchannel);
  ASSERT_TRUE(w.isVisible());

  host.script("Stream.GetChannel", com::Variant(std::int32_t{99}));
  host.script("Stream.Name", com::Variant("KelvoTest"));
  // Three different numbers, so that a mix-up between the lists would show after reopening.
  pick(w.Channel1, "40");
  pick(w.channel2, "41");
  pick(w.myvalue, "42");
  click(w.userInt);
  click(w.getValue);
  // Drops the calls of the Get click, so the empty log below covers just the hiding and reopening.
  host.clearCalls();

  click(w.myclose);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.isLoaded());
  click(tool.kelvo_mixerchannel);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Channel1->text(), "40");
  EXPECT_EQ(w.channel2->text(), "41");
  EXPECT_EQ(w.myvalue->text(), "42");
  EXPECT_TRUE(w.userInt->isChecked());
  EXPECT_EQ(text(w.value), "99");
  EXPECT_EQ(text(w.myName), "KelvoTest");
  // Idle, the window reads nothing from the host.
  EXPECT_TRUE(host.calls().empty());

  // Unlike the Close button this unloads the window, so the next click builds it again with no
  // picks, no tick and empty labels.
  closeByTitleBar(w);
  EXPECT_FALSE(w.isLoaded());
  click(tool.kelvo_mixerchannel);
  EXPECT_EQ(w.Channel1->listIndex(), -1);
  EXPECT_FALSE(w.userInt->isChecked());
  EXPECT_TRUE(w.value->text().isEmpty());
  EXPECT_TRUE(boxes.boxes().empty());
  // The fixture's TearDown unloads only the mixer window, so the tool window has to be unloaded
  // here.
  tool.unload();
}

}  // namespace
}  // namespace kelvo::testing
