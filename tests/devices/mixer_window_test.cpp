// The tester as designed: its bands, captions and lists; opened from the
// tool window, hidden by Close with everything kept, built afresh after the
// title bar's close.

#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/forms/geometry.h"
#include "tests/devices/mixer_fixture.h"
#include "tool/KelvoTestMain.h"

namespace kelvo::testing {
namespace {

TEST_F(MixerTest, OpensAsDesigned) {
  QWidget* window = w.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo-MixerChannel ");
  EXPECT_EQ(window->size(), QSize(forms::twipsX(9564), forms::twipsY(2820)));

  struct Caption {
    QWidget* control;
    const char* text;
  };
  const Caption captions[] = {
      {w.Label3.get(), "INFO"},
      {w.Label5.get(), "Channel: "},
      {w.Label6.get(), "Mixer Value: "},
      {w.Label14.get(), "Kelvo Value: "},
      {w.getValue.get(), "Get"},
      {w.Label4.get(), "ACTION"},
      {w.Label1.get(), "Channel: "},
      {w.userInt.get(), "User Interaction"},
      {w.Label2.get(), "Value: "},
      {w.SetValue.get(), "Set"},
      {w.resetValue.get(), "Reset"},
      {w.Label8.get(), "COMMON"},
      {w.Label13.get(), "UsedChannels: "},
      {w.Label10.get(), "ID: "},
      {w.Label9.get(), "GUID: "},
      {w.Label11.get(), "LastChannel: "},
      {w.Label12.get(), "LastValue: "},
      {w.Label7.get(), "Name: "},
      {w.myclose.get(), "Close"},
  };
  for (const Caption& c : captions) {
    const std::string name = c.control->objectName().toStdString();
    SCOPED_TRACE(name);
    const QString shown = c.control->property("text").toString();
    EXPECT_EQ(shown.toStdString(), c.text);
    EXPECT_TRUE(window->rect().contains(c.control->geometry()));
    // The whole caption shows: checked against the width left beside a check
    // box's indicator, and against a label's own width.
    const QFontMetrics metrics(c.control->font());
    int room = c.control->width();
    if (c.control == w.userInt.get()) {
      QStyleOptionButton option;
      option.initFrom(w.userInt.get());
      room = w.userInt->style()
                 ->subElementRect(QStyle::SE_CheckBoxContents, &option, w.userInt.get())
                 .width();
    }
    EXPECT_LE(metrics.horizontalAdvance(shown), room);
    EXPECT_LE(metrics.height(), c.control->height());
  }

  for (QLabel* headingLabel : {w.Label3.get(), w.Label4.get(), w.Label8.get()}) {
    EXPECT_TRUE(headingLabel->font().bold());
    EXPECT_EQ(headingLabel->font().pointSizeF(), 9.6);
  }
  for (QLabel* shownValue : {w.value.get(), w.value2.get(), w.usedCh.get(), w.Id.get(),
                             w.guid.get(), w.lastCh.get(), w.lastVal.get(), w.myName.get()})
    EXPECT_TRUE(shownValue->text().isEmpty()) << shownValue->objectName().toStdString();
  EXPECT_EQ(w.myclose->geometry().left(), window->width() - 1 - w.myclose->geometry().right());
  EXPECT_GT(w.myclose->width(), window->width() * 9 / 10);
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
  const std::vector<int> lines = {0, w.Line1->y(), w.Line2->y(), w.Line3->y(),
                                  w.window()->height()};
  for (std::size_t band = 0; band < bands.size(); ++band) {
    for (QWidget* control : bands[band]) {
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_GT(control->geometry().top(), lines[band]);
      EXPECT_LT(control->geometry().bottom(), lines[band + 1]);
    }
  }
  for (QFrame* line : {w.Line1.get(), w.Line2.get(), w.Line3.get()})
    EXPECT_GT(line->width(), w.window()->width() / 2);
}

TEST_F(MixerTest, ListsHoldChannelsAndValuesWithNothingPicked) {
  struct List {
    forms::DropDownList* list;
    int first;
    int count;
  };
  for (const List& l : {List{w.Channel1.get(), 1, 512}, List{w.channel2.get(), 1, 512},
                        List{w.myvalue.get(), 0, 256}}) {
    SCOPED_TRACE(l.list->objectName().toStdString());
    ASSERT_EQ(l.list->count(), l.count);
    for (int i = 0; i < l.count; ++i) ASSERT_EQ(l.list->itemText(i), std::to_string(l.first + i));
    EXPECT_EQ(l.list->listIndex(), -1);
    EXPECT_FALSE(l.list->isEditable());
  }
}

TEST_F(MixerTest, UserInteractionBoxIsRedBoldAndExplainsItself) {
  EXPECT_FALSE(w.userInt->isChecked());
  EXPECT_EQ(w.userInt->palette().color(w.userInt->foregroundRole()), QColor(255, 0, 0));
  EXPECT_TRUE(w.userInt->font().bold());
  EXPECT_EQ(w.userInt->font().pointSizeF(), 7.8);
  EXPECT_EQ(w.userInt->toolTip().toStdString(),
            "Dieser Schalter macht das Plugin zum gerade aktiven Tool und nur dann ist das "
            "Senden von DMX-Werten möglich. ");
}

TEST_F(MixerTest, CloseHidesAndTheToolWindowShowsItAgainAsItWas) {
  KelvoTestMain& tool = theWindow<KelvoTestMain>();
  tool.show();
  w.unload();
  click(tool.kelvo_mixerchannel);
  ASSERT_TRUE(w.isVisible());

  host.script("Stream.GetChannel", com::Variant(std::int32_t{99}));
  host.script("Stream.Name", com::Variant("KelvoTest"));
  pick(w.Channel1, "40");
  pick(w.channel2, "41");
  pick(w.myvalue, "42");
  click(w.userInt);
  click(w.getValue);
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

  w.window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w.isLoaded());
  click(tool.kelvo_mixerchannel);
  EXPECT_EQ(w.Channel1->listIndex(), -1);
  EXPECT_FALSE(w.userInt->isChecked());
  EXPECT_TRUE(w.value->text().isEmpty());
  EXPECT_TRUE(boxes.boxes().empty());
  tool.unload();
}

}  // namespace
}  // namespace kelvo::testing
