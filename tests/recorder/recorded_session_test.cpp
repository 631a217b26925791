// Sessions recorded under a real X server, driven with synthetic input on
// the real widgets of this process as a person would (the window made
// active, then clicked, picked, typed into; every box acknowledged with its
// OK button), then replayed by kelvo-host --script: the replay passes.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "host/host.h"
#include "host/recorder/recording.h"
#include "platform/forms/capture_list.h"
#include "tests/support/click.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb_display.h"

namespace {

const kelvo::testing::XvfbDisplay* xServer = nullptr;

// A person's pace between two acts.
void pause() {
  QTest::qWait(30);
}

QWidget* window(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  ADD_FAILURE() << "no shown window " << name;
  return nullptr;
}

template <class Control = QWidget>
Control* control(const char* windowName, const char* name) {
  QWidget* w = window(windowName);
  Control* c = w ? w->findChild<Control*>(name) : nullptr;
  if (!c) ADD_FAILURE() << "no control " << windowName << "." << name;
  return c;
}

// The window made the active one, as a click on it under a window manager.
void bringUp(const char* name) {
  QWidget* w = window(name);
  if (!w) return;
  w->raise();
  w->activateWindow();
  // A loaded machine may take a while; the wait ends as soon as it is.
  EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 20000))
      << name << " did not become active";
}

void click(const char* windowName, const char* name) {
  bringUp(windowName);
  auto* c = control<QAbstractButton>(windowName, name);
  if (!c) return;
  kelvo::testing::click(c);
  pause();
}

// A drop-down list opened and its entry clicked; a list box's entry clicked.
void pick(const char* windowName, const char* name, const QString& text) {
  bringUp(windowName);
  if (auto* list = qobject_cast<QListWidget*>(control(windowName, name))) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.front()).center());
    pause();
    return;
  }
  auto* dropDown = control<QComboBox>(windowName, name);
  ASSERT_TRUE(dropDown);
  const int index = dropDown->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  dropDown->showPopup();
  QAbstractItemView* view = dropDown->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QModelIndex entry = view->model()->index(index, 0);
  view->scrollTo(entry, QAbstractItemView::PositionAtCenter);
  // The entry's row, in the middle of the popup's width.
  const auto at = [&] {
    return QPoint(view->viewport()->width() / 2, view->visualRect(entry).center().y());
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->viewport()->rect().contains(at()); }, 1000));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at());
  EXPECT_EQ(dropDown->currentIndex(), index) << windowName << "." << name;
  pause();
}

// A pick with the keyboard: in a drop-down list opened, the arrow keys to
// the entry and Return; in a list box, the arrow keys.
void pickByKeys(const char* windowName, const char* name, const QString& text) {
  bringUp(windowName);
  if (auto* list = qobject_cast<QListWidget*>(control(windowName, name))) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    list->setFocus();
    const int row = list->row(items.front());
    while (list->currentRow() != row) {
      QTest::keyClick(list, list->currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
    }
    pause();
    return;
  }
  auto* dropDown = control<QComboBox>(windowName, name);
  ASSERT_TRUE(dropDown);
  const int index = dropDown->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  dropDown->setFocus();
  dropDown->showPopup();
  QAbstractItemView* view = dropDown->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  while (view->currentIndex().row() != index) {
    QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
  }
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(dropDown->currentIndex(), index) << windowName << "." << name;
  pause();
}

// A click on a row of a list view, in its caption column.
void clickRow(const char* windowName, const char* name, int row) {
  bringUp(windowName);
  auto* view = control<QTreeWidget>(windowName, name);
  ASSERT_TRUE(view);
  ASSERT_LT(row, view->topLevelItemCount());
  const QModelIndex index = view->model()->index(row, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  pause();
}

// Line N of a capture list (scrolled to its top) clicked.
void pickLine(const char* windowName, const char* name, int line) {
  bringUp(windowName);
  auto* capture = control<kelvo::forms::CaptureList>(windowName, name);
  ASSERT_TRUE(capture);
  ASSERT_LT(line, capture->count());
  const int height = capture->fontMetrics().height();
  QTest::mouseClick(capture->viewport(), Qt::LeftButton, {},
                    QPoint(10, line * height + height / 2));
  EXPECT_EQ(capture->listIndex(), line);
  pause();
}

// A cell of a list view's current row edited in place: its editor opened
// (as a double click opens it), typed over and closed with Return.
void editCell(const char* windowName, const char* name, int column, const QString& text) {
  bringUp(windowName);
  auto* view = control<QTreeWidget>(windowName, name);
  ASSERT_TRUE(view);
  view->editItem(view->currentItem(), column);
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>()) {
      if (e->isVisible()) editor = e;
    }
    return editor != nullptr;
  }));
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  pause();
}

void type(const char* windowName, const char* name, const QString& text) {
  bringUp(windowName);
  auto* box = control<QLineEdit>(windowName, name);
  ASSERT_TRUE(box);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
  pause();
}

void closeWindow(const char* name) {
  bringUp(name);
  if (QWidget* w = window(name)) w->close();
  pause();
}

// Acknowledges every box as it shows: its OK button clicked.
class BoxAcknowledger {
 public:
  BoxAcknowledger() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
      }
    });
    timer_.start(20);
  }

 private:
  QTimer timer_;
};

class RecordedSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xServer->running()) GTEST_SKIP() << xServer->why().toStdString();
  }

  // Starts the host as a plain run does, records `drive` and replays it.
  // The recording must hold each of `expectedLines`.
  void recordAndReplay(const std::function<void(kelvo::host::Host&)>& drive,
                       std::initializer_list<const char*> expectedLines) {
    const std::string file = dir_.file("session.scn");
    {
      const BoxAcknowledger acknowledger;
      kelvo::host::Host host;
      host.loadModule(KELVO_MODULE);
      kelvo::recorder::Recording recording(host,
                                           std::make_shared<kelvo::recorder::RecordingFile>(file));
      ASSERT_EQ(host.initAll(), 0);
      const auto plugin = host.plugins().front();
      plugin->loadWindow();
      plugin->showWindow();
      recording.startedUp();
      pause();
      drive(host);
      const auto problem = recording.stop();
      ASSERT_FALSE(problem) << *problem;
      for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
      host.shutdown();
    }
    QFile recorded(QString::fromStdString(file));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QByteArray scenario = recorded.readAll();
    for (const char* line : expectedLines) {
      EXPECT_TRUE(scenario.contains(QByteArray(line) + "\n"))
          << "no line " << line << " in the recorded scenario:\n"
          << scenario.toStdString();
    }

    QProcess replay;
    replay.start(KELVO_HOST,
                 {"--headless", "--timeout", "60", "--script", QString::fromStdString(file)});
    ASSERT_TRUE(replay.waitForFinished(90000));
    const QByteArray report = replay.readAllStandardOutput();
    EXPECT_EQ(replay.exitCode(), 0) << report.toStdString() << "\nThe recorded scenario:\n"
                                    << scenario.toStdString();
    EXPECT_TRUE(report.startsWith("PASS ")) << report.toStdString();
  }

  kelvo::testing::TempDir dir_;
};

TEST_F(RecordedSession, EveryWindowTheMixerAndTheMonitorReplay) {
  recordAndReplay(
      [](kelvo::host::Host& host) {
        click("KelvoTestMain", "kelvo_devices");
        pick("KelvoDevices", "devlist", "Dimmer 1");
        click("KelvoDevices", "Command1");  // the channel window, after its box
        click("KelvoTestMain", "kelvo_messages");
        click("KelvoTestMessages", "start");
        host.desk(12, 200);  // as the desk panel's fader makes it
        host.send(9, 1, 0);
        click("KelvoTestMessages", "beat");
        click("KelvoTestMain", "kelvo_project");
        type("KelvoTestProject", "projectname", "Show 2");
        click("KelvoTestMain", "kelvo_commands");
        click("KelvoTestMain", "kelvo_others");
        click("KelvoTestOthers", "perftest");
        click("KelvoTestPerformance", "BClose");
        click("KelvoTestMain", "kelvo_mixerchannel");
        pick("KelvoTestMixer", "channel2", "12");
        pick("KelvoTestMixer", "myvalue", "200");
        click("KelvoTestMixer", "SetValue");
        click("KelvoTestMixer", "userInt");
        click("KelvoTestMixer", "SetValue");
        click("KelvoTestMixer", "getValue");
        closeWindow("KelvoTestMixer");
        click("KelvoTestMessages", "start");  // now its Stop
      },
      {"plugin Init", "expect box \"KelvoTest\" \"Plugin init\"", "window showWindow",
       "pick KelvoDevices.devlist \"Dimmer 1\"", "click KelvoDevices.Command1",
       "expect calls HostDevice.Channel(I2 1) ; Helper.ChannelIsDimmer(I4 1)", "host desk 12 200",
       "host send 9 1 0", "type KelvoTestProject.projectname \"Show 2\"",
       "pick KelvoTestMixer.myvalue \"200\"",
       "expect box \"KelvoTest\" \"channel 0 is outside 1..1024\"", "close KelvoTestMixer"});
}

TEST_F(RecordedSession, SessionWhileThePerformanceTestRunsReplays) {
  recordAndReplay(
      [](kelvo::host::Host& host) {
        click("KelvoTestMain", "kelvo_others");
        click("KelvoTestOthers", "perftest");
        pick("KelvoTestPerformance", "CDauer", "no end");
        pick("KelvoTestPerformance", "CPause", "2");
        click("KelvoTestPerformance", "BStart");
        QTest::qWait(200);
        click("KelvoTestMain", "kelvo_mixerchannel");
        pick("KelvoTestMixer", "myvalue", "100");
        click("KelvoTestMixer", "SetValue");
        host.desk(5, 10);
        QTest::qWait(100);
        // Back to the test: its activation stops it and sets the defaults.
        click("KelvoTestPerformance", "BStart");
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
              auto* start = control<QPushButton>("KelvoTestPerformance", "BStart");
              return start && start->isEnabled();
            },
            5000));
        click("KelvoTestPerformance", "BClose");
      },
      {"pick KelvoTestPerformance.CDauer \"no end\"", "click KelvoTestPerformance.BStart",
       "expect calls Helper.MyStream() ; Stream.SetChannel(I2 0, I2 100, BOOL -1)",
       "host desk 5 10", "click KelvoTestPerformance.BClose"});
}

// Picks with the keyboard, a list view's row clicked and edited, and a line
// of the monitor's capture list picked.
TEST_F(RecordedSession, PicksWithTheKeyboardAndListViewRowsReplay) {
  recordAndReplay(
      [](kelvo::host::Host& host) {
        click("KelvoTestMain", "kelvo_devices");
        pickByKeys("KelvoDevices", "devlist", "Dimmer 1");
        click("KelvoTestMain", "kelvo_mixerchannel");
        pickByKeys("KelvoTestMixer", "channel2", "12");
        pickByKeys("KelvoTestMixer", "myvalue", "200");
        click("KelvoTestMixer", "SetValue");
        click("KelvoTestMain", "kelvo_commands");
        pickByKeys("KelvoTestCommands", "Liste", "3. Item");
        clickRow("KelvoTestCommands", "LV", 0);
        editCell("KelvoTestCommands", "LV", 0, "Flash 1");
        editCell("KelvoTestCommands", "LV", 1, "Submaster");
        click("KelvoTestMain", "kelvo_messages");
        click("KelvoTestMessages", "start");
        click("KelvoTestMessages", "beat");  // beats are taken
        host.send(9, 1, 0);
        host.send(9, 1, 0);
        pickLine("KelvoTestMessages", "capture", 1);
      },
      {"pick KelvoDevices.devlist \"Dimmer 1\"", "pick KelvoTestMixer.channel2 \"12\"",
       "pick KelvoTestMixer.myvalue \"200\"", "click KelvoTestMixer.SetValue",
       "pick KelvoTestCommands.Liste 2", "click KelvoTestCommands.LV row 0",
       "edit KelvoTestCommands.LV caption \"Flash 1\"",
       "expect calls Helper.CommandManager() ; CommandManager.ListViewTextEvent(&OBJ, &OBJ, &I4 1)",
       "edit KelvoTestCommands.LV subitem 1 \"Submaster\"", "pick KelvoTestMessages.capture 1"});
}

}  // namespace

int main(int argc, char** argv) {
  const kelvo::testing::XvfbDisplay x;
  xServer = &x;
  if (x.running()) {
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  // A drop-down list takes a click at once after it opened, as after a
  // person's slower hand.
  QApplication::setDoubleClickInterval(1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
