// The window's designed state, start and stop, Clear, Close, and what
// unloading does to a running monitor.

#include <string>
#include <vector>

#include <QColor>

#include "platform/forms/controls.h"
#include "tests/monitor/monitor_fixture.h"

namespace kelvo::testing {
namespace {

const QColor red(255, 0, 0);
const QColor green(0, 255, 0);

TEST_F(MonitorTest, OpensStoppedWithItsDesignedControls) {
  QWidget* window = w.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo-Messages");
  EXPECT_EQ(window->size(), QSize(forms::twipsX(10440), forms::twipsY(5220)));
  EXPECT_FALSE(window->windowIcon().isNull());

  EXPECT_EQ(w.start->text().toStdString(), "start");
  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_FALSE(w.command->isEnabled());
  EXPECT_EQ(w.capture->count(), 0);
  for (QCheckBox* box : {w.beat.get(), w.item.get(), w.channel.get(), w.dmxin.get(), w.master.get(),
                         w.submaster.get(), w.command.get(), w.rest.get()})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_EQ(w.dmxin->text().toStdString(), "DMX In");
  EXPECT_EQ(w.rest->text().toStdString(), "special messages");
  EXPECT_EQ(w.sendMessage->text().toStdString(), "send Beat Message");
  EXPECT_EQ(w.exit->text().toStdString(), "Close");
}

TEST_F(MonitorTest, Shape1FramesStartFromBehind) {
  const QRect frame = w.Shape1->geometry();
  const QRect button = w.start->geometry();
  EXPECT_EQ(frame.left(), button.left() - forms::twipsX(120));
  EXPECT_EQ(frame.top(), button.top() - forms::twipsY(120));
  EXPECT_EQ(frame.right(), button.right() + forms::twipsX(120));
  EXPECT_EQ(frame.bottom(), button.bottom() + forms::twipsY(120));
  EXPECT_EQ(w.window()->childAt(frame.topLeft() + QPoint(1, 1)), w.Shape1.get());
  EXPECT_EQ(w.window()->childAt(button.center()), w.start.get());
}

TEST_F(MonitorTest, StartEmptiesTheListAndStopKeepsIt) {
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
  EXPECT_EQ((std::vector<int>{c.showBeat, c.showItem, c.showChannel, c.showDmxIn, c.showMaster,
                              c.showSubmaster, c.showRest}),
            std::vector<int>(7, 0));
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
  EXPECT_TRUE(w.isLoaded());

  w.show();
  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_EQ(w.start->text().toStdString(), "Start");
  EXPECT_TRUE(w.beat->isChecked());
  EXPECT_TRUE(w.rest->isChecked());
  EXPECT_EQ(lines(), std::vector<std::string>{"Modules Changed"});
  EXPECT_EQ(code().monitorRunning, 0);
}

TEST_F(MonitorTest, TitleBarCloseStopsTheMonitorAndTheNextUseStartsAfresh) {
  tickAll();
  click(w.start);
  message(20);
  w.window()->close();

  EXPECT_FALSE(w.isLoaded());
  const KelvoTestCode& c = code();
  EXPECT_EQ(c.monitorRunning, 0);
  EXPECT_EQ((std::vector<int>{c.showBeat, c.showItem, c.showChannel, c.showDmxIn, c.showMaster,
                              c.showSubmaster, c.showRest}),
            std::vector<int>(7, 0));

  w.show();
  EXPECT_EQ(w.start->text().toStdString(), "start");
  EXPECT_EQ(w.Shape1->color(), red);
  EXPECT_FALSE(w.beat->isChecked());
  EXPECT_EQ(w.capture->count(), 0);
}

TEST_F(MonitorTest, AMessageForAWindowThatIsNotLoadedIsIgnored) {
  w.unload();
  code().monitorRunning = -1;
  code().showRest = -1;
  message(20);
  message(25);
  EXPECT_FALSE(w.isLoaded());

  w.show();
  EXPECT_EQ(w.capture->count(), 0);
}

}  // namespace
}  // namespace kelvo::testing
