// The window's designed state, start and stop, Clear, Close, and what
// unloading does to a running monitor.

#include <string>
#include <vector>

#include <QColor>

#include "platform/forms/controls.h"
#include "tests/monitor/monitor_fixture.h"
#include "tests/support/window_design.h"

namespace kelvo::testing {
namespace {

const QColor red(255, 0, 0);
const QColor green(0, 255, 0);

const DesignedWindow monitorWindow = {"Kelvo-Messages", 10440, 5220};
// Each row gives left, top, width and height in twips. Shape1 is start grown by 120 on every side:
// 240 - 120 = 120 for the left edge and 2172 + 240 = 2412 for the width.
const std::vector<DesignedControl> monitorControls = {
    {"beat", Kind::CheckBox, "beat", 240, 240, 1932, 252},
    {"item", Kind::CheckBox, "item", 240, 600, 1932, 252},
    {"channel", Kind::CheckBox, "channel", 240, 960, 1932, 252},
    {"dmxin", Kind::CheckBox, "DMX In", 240, 1320, 1932, 252},
    {"master", Kind::CheckBox, "master", 240, 1680, 1932, 252},
    {"submaster", Kind::CheckBox, "submaster", 240, 2040, 2052, 252},
    {"command", Kind::CheckBox, "command", 240, 2400, 1932, 252, false},
    {"rest", Kind::CheckBox, "special messages", 240, 2760, 1932, 252},
    {"sendMessage", Kind::Button, "send Beat Message", 240, 3600, 2052, 372},
    {"start", Kind::Button, "start", 240, 4680, 2172, 372},
    {"Shape1", Kind::Shape, nullptr, 120, 4560, 2412, 612},
    {"clear", Kind::Button, "Clear", 5400, 4680, 1092, 372},
    {"exit", Kind::Button, "Close", 8760, 4680, 1092, 372},
    {"capture", Kind::CaptureList, nullptr, 2520, 120, 7692, 4272},
};

TEST_F(MonitorTest, OpensStoppedWithItsDesignedControls) {
  expectDesign(w.window(), monitorWindow, monitorControls);
  EXPECT_FALSE(w.window()->windowIcon().isNull());

  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_EQ(w.capture->count(), 0);
  // This list includes command, which tickAll passes over.
  for (QCheckBox* box : {w.beat.get(), w.item.get(), w.channel.get(), w.dmxin.get(), w.master.get(),
                         w.submaster.get(), w.command.get(), w.rest.get()})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
}

TEST_F(MonitorTest, Shape1FramesStartFromBehind) {
  const QRect frame = w.Shape1->geometry();
  const QRect button = w.start->geometry();
  EXPECT_EQ(frame.left(), button.left() - forms::twipsX(120));
  EXPECT_EQ(frame.top(), button.top() - forms::twipsY(120));
  // QRect's right() is left + width - 1, but both sides of the comparison carry the same -1, so
  // the margin still comes out exactly.
  EXPECT_EQ(frame.right(), button.right() + forms::twipsX(120));
  EXPECT_EQ(frame.bottom(), button.bottom() + forms::twipsY(120));
  // childAt returns the topmost child at a point. Just inside the frame's corner that is the
  // frame, and at the button's centre it must be the button, which proves the stacking.
  EXPECT_EQ(w.window()->childAt(frame.topLeft() + QPoint(1, 1)), w.Shape1.get());
  EXPECT_EQ(w.window()->childAt(button.center()), w.start.get());
}

TEST_F(MonitorTest, StartEmptiesTheListAndStopKeepsIt) {
  // A line placed by hand gives the start something to remove; an empty list would prove nothing.
  w.capture->append("before");
  tickAll();
  click(w.start);
  EXPECT_EQ(code().monitorRunning, -1);
  EXPECT_EQ(w.start->text().toStdString(), "Stop");
  EXPECT_EQ(w.Shape1->color(), green);
  EXPECT_EQ(w.capture->count(), 0);

  message(20);
  click(w.start);
  const KelvoTestCode& c = code();
  EXPECT_EQ(c.monitorRunning, 0);
  // Stopping zeroes the seven flags although the boxes are still ticked; the next start reads them
  // from the boxes again.
  EXPECT_EQ((std::vector<int>{c.showBeat, c.showItem, c.showChannel, c.showDmxIn, c.showMaster,
                              c.showSubmaster, c.showRest}),
            std::vector<int>(7, 0));
  // The caption is now "Start" with a capital, while the designed caption of a freshly loaded
  // window is "start".
  EXPECT_EQ(w.start->text().toStdString(), "Start");
  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_EQ(lines(), std::vector<std::string>{"Modules Changed"});
}

TEST_F(MonitorTest, ClearWhileRunningKeepsMonitoring) {
  tickAll();
  click(w.start);
  message(20);
  click(w.clear);
  EXPECT_EQ(w.capture->count(), 0);
  // Clear touches the list only, so the next message is still shown without another start.
  EXPECT_EQ(code().monitorRunning, -1);
  message(31);
  EXPECT_EQ(lines(), std::vector<std::string>{"View changed"});
}

TEST_F(MonitorTest, CloseStopsAndHidesKeepingTicksAndLines) {
  click(w.beat);
  click(w.rest);
  click(w.start);
  message(20);
  click(w.exit);

  const KelvoTestCode& c = code();
  EXPECT_EQ(c.monitorRunning, 0);
  EXPECT_EQ(c.showBeat, 0);
  EXPECT_EQ(c.showRest, 0);
  EXPECT_FALSE(w.isVisible());
  // The Close button hides the window without unloading it, which is why the ticks and lines are
  // still there when it is shown again.
  EXPECT_TRUE(w.isLoaded());

  w.show();
  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_EQ(w.start->text().toStdString(), "Start");
  EXPECT_TRUE(w.beat->isChecked());
  EXPECT_TRUE(w.rest->isChecked());
  EXPECT_EQ(lines(), std::vector<std::string>{"Modules Changed"});
  // Showing the window again does not resume monitoring.
  EXPECT_EQ(code().monitorRunning, 0);
}

TEST_F(MonitorTest, TitleBarCloseStopsTheMonitorAndTheNextUseStartsAfresh) {
  tickAll();
  click(w.start);
  message(20);
  // Unlike the Close button, closing from the title bar unloads the window, so its ticks, lines
  // and caption are lost.
  w.window()->close();

  EXPECT_FALSE(w.isLoaded());
  // The flags live outside the window and can be read while it is unloaded.
  const KelvoTestCode& c = code();
  EXPECT_EQ(c.monitorRunning, 0);
  EXPECT_EQ((std::vector<int>{c.showBeat, c.showItem, c.showChannel, c.showDmxIn, c.showMaster,
                              c.showSubmaster, c.showRest}),
            std::vector<int>(7, 0));

  w.show();
  // The lower-case caption shows that the controls were built anew from the design rather than
  // kept from before.
  EXPECT_EQ(w.start->text().toStdString(), "start");
  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_FALSE(w.beat->isChecked());
  EXPECT_EQ(w.capture->count(), 0);
}

TEST_F(MonitorTest, AMessageForAWindowThatIsNotLoadedIsIgnored) {
  w.unload();
  // Set by hand after the unload, so that the running state and the filter would let the messages
  // through and only the missing window can stop them.
  code().monitorRunning = -1;
  code().showRest = -1;
  message(20);
  // Code 20 appends and 25 inserts at the top, so both ways of adding a line are tried.
  message(25);
  // Handling a message must not load the window as a side effect.
  EXPECT_FALSE(w.isLoaded());

  w.show();
  EXPECT_EQ(w.capture->count(), 0);
}

}  // namespace
}  // namespace kelvo::testing
