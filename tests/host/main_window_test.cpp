// The host's main window on the offscreen platform, over a host with fake
// plug-ins (and the built module where its tool window matters). Settings
// go to a scratch folder, never to the user's.

#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include "host/dmx/console_input.h"
#include "host/window/call_log_filter.h"
#include "host/window/call_log_view.h"
#include "host/window/command_browser.h"
#include "host/window/desk_panel.h"
#include "host/window/dmx_panel.h"
#include "host/window/effects_panel.h"
#include "host/window/main_window.h"
#include "host/window/message_injector.h"
#include "host/window/output_grid.h"
#include "host/window/project_menu.h"
#include "host/window/status_note.h"
#include "host/window/stream_panel.h"
#include "host/window/submaster_panel.h"
#include "host/window/tools_menu.h"
#include "host/window/units.h"
#include "platform/com/late_bound.h"
#include "platform/forms/message_box.h"
#include "tests/host/host_fixture.h"
#include "tests/support/window_states.h"
#if KELVO_HAVE_OLA
#include "tests/host/ola_daemon.h"
#endif

namespace kelvo::host::testing {
namespace {

using Message = std::array<std::int32_t, 3>;
using window::MainWindow;

// Fixture for tests that build a MainWindow over the inherited host. GoogleTest makes a fresh
// fixture for each test, so settings, recorded boxes and host state do not carry over. A test's
// window is a local of the test body and is gone before the host it refers to.
class MainWindowTest : public HostFixture {
 protected:
  MainWindowTest() {
    // QSettings takes a new path just for objects made after this call, so it has to run before a
    // test builds its MainWindow. The members are initialised before the constructor's body, so
    // scratch already names a real folder here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
  }
  // Keeps the event loop turning for the given time so that timers can fire. A plain sleep would
  // hold back the very timeouts the tests wait for; processEvents returns once nothing is pending,
  // so the loop asks again until the time is up.
  static void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // Types into the box as a user does, then Enter.
  static void typeLevel(QSpinBox& box, const char* text) {
    // With the old text selected, the first key replaces it; otherwise the digits would be added
    // to the number already there. Enter then makes the box interpret what was typed.
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Enter);
  }

  // Removed with its contents when the fixture goes. Within one test it outlives each window, so a
  // second MainWindow can read what the first one saved.
  QTemporaryDir scratch;
  forms::BoxRecorder boxes;
};

// Every desk control is a host action with its message.
TEST_F(MainWindowTest, DeskControlsRaiseTheirMessages) {
  // These are just the codes that appear in the expected messages below. A new case that raises
  // another code needs that code added here as well.
  const auto plugin = addPlugin("A", {3, 4, 6, 7, 8, 9, 14, 17, 28, 29, 30, 35});
  MainWindow main(host, MainWindow::Memory::Forget);
  main.show();  // the flash button is pressed where it shows
  window::DeskPanel& desk = main.desk();
  window::SubmasterPanel& subs = main.submasters();
  window::EffectsPanel& fx = main.effects();
  struct Case {
    const char* control;
    std::function<void()> use;
    std::vector<Message> messages;
  };
  // The cases run in this order on one window and one host, so state set by an earlier case is
  // still there for a later one. An expected message is the code followed by its two arguments.
  const std::vector<Case> cases{
      {"fader 2 of the bank from 9",
       [&] {
         // Desk faders count from 0 within the bank: with the bank starting at 9, fader(1) is
         // channel 9 + 1 = 10. The expected list holds one message, so moving the bank must raise
         // none of its own.
         desk.firstChannel().setValue(9);
         desk.fader(1).setValue(77);
       },
       {{3, 10, 77}}},
      {"master", [&] { desk.master().setValue(200); }, {{4, 1, 200}}},
      {"blackout", [&] { desk.blackout().click(); }, {{14, 1, 0}}},
      {"freeze", [&] { desk.freeze().click(); }, {{35, 1, 0}}},
      {"submaster fader", [&] { subs.fader(3).setValue(50); }, {{7, 3, 50}}},
      {"flash held and let go",
       [&] {
         // Pressing and releasing are two messages, level 255 and then level 0, which a single
         // click() check could not tell apart in time. Submasters are addressed by their number,
         // so flash(2) is submaster 2.
         QTest::mousePress(&subs.flash(2), Qt::LeftButton);
         QTest::mouseRelease(&subs.flash(2), Qt::LeftButton);
       },
       {{8, 2, 255}, {8, 2, 0}}},
      {"submaster set",
       [&] {
         subs.setNumber().setValue(4);
         subs.setLevel().setValue(99);
         subs.set().click();
       },
       {{6, 4, 99}}},
      {"beat from the beat tool",
       [&] {
         // The source goes out as the index plus one, so index 1 becomes argument 2, with the
         // tempo of 90 behind it. Choosing tempo and source must send nothing before the beat
         // button is clicked.
         fx.bpm().setValue(90);
         fx.beatSource().setCurrentIndex(1);
         fx.beat().click();
       },
       {{9, 2, 90}}},
      {"effect speed", [&] { fx.effectSpeed().setValue(30); }, {{28, 30, 0}}},
      {"sound to light", [&] { fx.soundToLight().click(); }, {{29, 1, 0}}},
      {"Go", [&] { fx.go().click(); }, {{30, 1, 1}}},
      {"injector",
       [&] {
         // A negative argument and one above 32767 show that both pass through the boxes and the
         // host as full 32-bit values, neither clamped nor cut to 16 bits.
         main.injector().code().setValue(17);
         main.injector().arg1().setValue(-3);
         main.injector().arg2().setValue(40000);
         main.injector().send().click();
       },
       {{17, -3, 40000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // The plug-in records across cases, so the list is emptied before each act. Comparing the
    // whole list afterwards catches an extra message as well as a missing one.
    plugin->received.clear();
    c.use();
    EXPECT_EQ(plugin->received, c.messages);
  }
  EXPECT_EQ(fx.scenes().currentRow(), 0) << "the scene Go recalled is marked";
  EXPECT_TRUE(boxes.boxes().empty());
}

// Whatever moves the desk or a submaster moves its fader and the number below.
TEST_F(MainWindowTest, FadersFollowGoConsoleInputAndSubmasters) {
  addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  window::DeskPanel& desk = main.desk();
  window::SubmasterPanel& subs = main.submasters();
  // The bank starts at the first device's first dimmer, so a fader's index is its distance from
  // that channel: the console's dimmer + 2 is fader 2 and the scenario's dimmer + 7 is fader 7.
  const int dimmer = host.rig().devices.at(0).dimmerChannels().at(0);
  desk.firstChannel().setValue(dimmer);
  struct Case {
    const char* what;
    std::function<void()> act;
    int fader;
    int level;
  };
  const std::vector<Case> cases{
      {"Go: the first scene, dimmers at half", [&] { host.sceneGo(); }, 0, 128},
      {"a console on the DMX input",
       [&] {
         std::vector<std::string> problems;
         // The local list hides the fixture's member of the same name, so the check covers this
         // one call. The console's frame is given as pairs of channel and level.
         moveDeskFromConsole(host, DmxMerge::latest, {{dimmer + 2, 201}},
                             [&](const std::string& p) { problems.push_back(p); });
         EXPECT_TRUE(problems.empty());
       },
       2, 201},
      {"a scenario's host desk", [&] { host.desk(dimmer + 7, 33); }, 7, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // The panel shows a change one follow time after it was made; three of them leave room for a
    // late timer. The box is checked by value and by text, since the text is formatted separately
    // in the units shown.
    runFor(3 * window::DeskPanel::followMs);
    EXPECT_EQ(desk.fader(c.fader).value(), c.level);
    EXPECT_EQ(desk.level(c.fader).value(), c.level);
    EXPECT_EQ(desk.level(c.fader).text(), QString::number(c.level));
  }
  // Here the level comes in through the command system rather than the panel, so submaster 3's
  // fader can reach 255 just by following the host.
  host.runCommand("Submaster", "Setzen", "3", 255);
  host.setMaster(100);
  runFor(3 * window::DeskPanel::followMs);
  EXPECT_EQ(subs.fader(3).value(), 255);
  EXPECT_EQ(subs.level(3).text(), "255");
  EXPECT_EQ(desk.master().value(), 100);
  EXPECT_EQ(desk.masterLevel().value(), 100);
  EXPECT_TRUE(boxes.boxes().empty());
}

// The desk and the submasters wait for the output's changes with no timer
// running, and show a burst of writes once, a follow time after its first.
TEST_F(MainWindowTest, DeskAndSubmastersShowABurstOfChangesOnceAndIdleWithoutATimer) {
  MainWindow main(host, MainWindow::Memory::Forget);
  window::DeskPanel& desk = main.desk();
  window::SubmasterPanel& subs = main.submasters();
  // The timers are found by object name, in the order desk, submasters, which is also the order of
  // the counters in shown. A renamed timer gives a null pointer, which the assertion below stops
  // on before connect uses it.
  const std::array<QTimer*, 2> follows{desk.findChild<QTimer*>("follow"),
                                       subs.findChild<QTimer*>("follow")};
  std::array<int, 2> shown{};
  for (std::size_t i = 0; i < follows.size(); ++i) {
    ASSERT_NE(follows[i], nullptr);
    // The index is captured by value because the loop variable is gone by the time the timer
    // fires; the counters are captured by reference so that the test reads the totals.
    QObject::connect(follows[i], &QTimer::timeout, [&shown, i] { ++shown[i]; });
  }
  // The counters are already connected, so this idle wait is part of the test: a timeout here
  // would turn the final count of 1 into 2.
  runFor(3 * window::DeskPanel::followMs);
  for (QTimer* follow : follows) EXPECT_FALSE(follow->isActive()) << "idle, nothing is timed";
  // No events are processed during the 200 rounds, so no timer can fire between two writes. The
  // faders must still stand at 0 afterwards and then go straight to the last level, 200, in a
  // single timeout per panel.
  for (int v = 1; v <= 200; ++v) {
    host.desk(desk.firstChannel().value(), v);
    host.moveSubmaster(2, v);
  }
  EXPECT_EQ(desk.fader(0).value(), 0) << "a write shows nothing at once";
  EXPECT_EQ(subs.fader(2).value(), 0);
  runFor(3 * window::DeskPanel::followMs);
  EXPECT_EQ(desk.fader(0).value(), 200);
  EXPECT_EQ(subs.fader(2).value(), 200);
  EXPECT_EQ(shown, (std::array<int, 2>{1, 1}));
  for (QTimer* follow : follows) EXPECT_FALSE(follow->isActive());
}

// A level typed below a fader is the desk's move; the keys 0-9 set tenths.
TEST_F(MainWindowTest, ALevelTypedOrKeyedMovesTheFader) {
  const auto plugin = addPlugin("A", {3, 7});
  MainWindow main(host, MainWindow::Memory::Forget);
  window::DeskPanel& desk = main.desk();
  desk.firstChannel().setValue(40);
  // With the bank starting at 40, box 1 belongs to channel 41. Host and fader are checked without
  // waiting, so a user's own entry has to arrive at once and not through the follow timer.
  typeLevel(desk.level(1), "77");
  EXPECT_EQ(host.output().desk(41), 77);
  EXPECT_EQ(desk.fader(1).value(), 77);
  typeLevel(main.submasters().level(2), "200");
  EXPECT_EQ(host.output().submaster(2), 200);
  plugin->received.clear();
  // Key 5 means five tenths of 255, which is 127.5 and goes out as 128; End goes to the top, 255.
  // Both act on fader 0, channel 40. The list was cleared first because the typed levels had sent
  // messages too.
  QTest::keyClick(&desk.fader(0), Qt::Key_5);
  QTest::keyClick(&desk.fader(0), Qt::Key_End);
  EXPECT_EQ(plugin->received, (std::vector<Message>{{3, 40, 128}, {3, 40, 255}}));
}

// Follows the status bar through two failures and one success: the box and the bar carry the same
// text, the error colour stays for the second failure, and the next ordinary note must clear the
// style sheet completely.
TEST_F(MainWindowTest, AFailingHostActionIsShownInABoxAndTheStatusBar) {
  addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  // The desk's own failure: a scene list with nothing in it.
  host.state().scenes.clear();
  main.effects().go().click();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0],
            (forms::Box{"kelvo-host", "the scene list is empty", forms::BoxIcon::Critical}));
  // Also where the eye is, in the error colour until the next note.
  EXPECT_EQ(main.statusBar()->currentMessage(), "the scene list is empty");
  EXPECT_TRUE(main.statusBar()->styleSheet().contains(window::failureColour));
  main.loadRig(scratch.filePath("none.json"));
  EXPECT_TRUE(main.statusBar()->currentMessage().contains("none.json")) << "a failure again";
  EXPECT_TRUE(main.statusBar()->styleSheet().contains(window::failureColour));
  window::CommandBrowser& commands = main.commands();
  // The value box is left as the window sets it up, so the command runs with 255, as the note
  // below confirms.
  commands.tree().setCurrentItem(commands.find("Blackout", "Set", ""));
  commands.execute().click();
  EXPECT_EQ(main.statusBar()->currentMessage(), "Command executed: Blackout / Set, value 255");
  EXPECT_EQ(main.statusBar()->styleSheet(), "") << "the next note";
}

// A failure that is not the component model's (here the trace sink's) is
// shown the same way and never leaves the control's slot.
TEST_F(MainWindowTest, AFailureOfAnyKindIsShownInABoxAndStaysInTheHandler) {
  addPlugin("A", {4});
  MainWindow main(host, MainWindow::Memory::Forget);
  // Moving the master makes the host write a trace line, and that is where this sink throws, in
  // the middle of a control's slot. Qt does not support exceptions passing through its signal
  // delivery, so the handler itself has to catch them, whatever their type.
  host.setTrace([](const std::string&) { throw std::runtime_error("the trace sink failed"); });
  EXPECT_NO_THROW(main.desk().master().setValue(200));
  // The throwing sink is taken off again before window and host are torn down, so that nothing
  // traced later can throw outside a handler.
  host.setTrace({});
  EXPECT_EQ(
      boxes.boxes(),
      (std::vector<forms::Box>{{"kelvo-host", "the trace sink failed", forms::BoxIcon::Critical}}));
}

// Thousands of writes between two frames cost one repaint.
TEST_F(MainWindowTest, GridRepaintsOncePerFrameAndShowsWhoWinsAChannel) {
  const auto plugin = addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  window::OutputGrid& grid = main.grid();
  // Lets repaints left over from building the window run out, so that the count read next is
  // steady and the burst below accounts for exactly one more.
  runFor(3 * window::OutputGrid::frameMs);
  const int before = grid.refreshes();
  com::call(stream(plugin), "UserInteraction");
  for (int i = 0; i < 5000; ++i) {
    // The channel runs through 1 to 1024 again and again: 5000 writes are four full rounds and 904
    // more. Channel 1024 is therefore last written at i = 4095, with level 4095 % 256 = 255, the
    // value checked further down.
    com::call(stream(plugin), "SetChannel", std::int32_t{i % 1024 + 1}, std::int32_t{i % 256},
              false);
  }
  EXPECT_EQ(grid.refreshes(), before) << "no repaint per write";
  // So many changed cells are told of as one range, painted at once.
  QSignalSpy many(grid.view().model(), &QAbstractItemModel::dataChanged);
  runFor(3 * window::OutputGrid::frameMs);
  EXPECT_EQ(grid.refreshes(), before + 1);
  ASSERT_EQ(many.size(), 1);
  // The grid has 32 by 32 cells and a cell is channel row * 32 + column + 1, so (0, 0) to (31, 31)
  // spans channels 1 to 1024. One signal must cover them, not one for each cell.
  EXPECT_EQ(many[0][0].toModelIndex(), grid.view().model()->index(0, 0));
  EXPECT_EQ(many[0][1].toModelIndex(), grid.view().model()->index(31, 31));
  EXPECT_EQ(grid.view().model()->index(31, 31).data().toInt(), 4095 % 256);  // last write of 1024

  // This move gets its own frame before the second spy is attached. Otherwise channels 33 and 34
  // would change in the same frame and the spy could not show that a single cell is reported.
  host.desk(33, 20);
  runFor(3 * window::OutputGrid::frameMs);
  const QModelIndex cell = grid.view().model()->index(1, 0);  // channel 33
  // The next frame tells the view of the one changed cell alone, so only it
  // is painted.
  QSignalSpy changed(grid.view().model(), &QAbstractItemModel::dataChanged);
  host.desk(34, 7);
  runFor(3 * window::OutputGrid::frameMs);
  const QModelIndex next = grid.view().model()->index(1, 1);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), next);
  EXPECT_EQ(changed[0][1].toModelIndex(), next);
  EXPECT_EQ(cell.data().toInt(), 20);
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(),
            window::OutputModel::colourOf(ChannelOutput::Source::Desk));
  // The desk wrote channel 33 after the stream's burst and the cell shows its 20. Now the stream
  // interacts and writes 90, which takes the output back, while the line under the grid still
  // lists the desk's 20 as a source that lost.
  com::call(stream(plugin), "UserInteraction");
  com::call(stream(plugin), "SetChannel", std::int32_t{33}, std::int32_t{90}, false);
  grid.pick(33);
  EXPECT_EQ(grid.sources().text().toStdString(),
            "Channel 1.33 (Spot 1: Iris): output 90 from the plug-in stream | desk 20 | A stream "
            "(active tool): 90");
}

// One switch gives every level and channel the window shows in the user's
// units; a picked channel names the rig's device and its function.
TEST_F(MainWindowTest, LevelsAndChannelsShowInThePickedUnits) {
  addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  const RigDevice& device = host.rig().devices.at(0);
  // The expected name is put together from the loaded rig, so a renamed device does not break the
  // check. The literal "1." below does rely on that device starting in the first universe, at
  // channel 512 or lower.
  const QString function = QString("%1: %2").arg(
      QString::fromStdString(device.name), QString::fromStdString(device.channels.at(0).name));
  window::OutputGrid& grid = main.grid();
  grid.pick(device.start);
  EXPECT_EQ(grid.sources().text().section(" | ", 0, 0),
            QString("Channel 1.%1 (%2): no source sets it").arg(device.start).arg(function));
  // Channel 513 is where the numbering tells the two forms apart: (513 - 1) / 512 = 1 whole
  // universe before it, so it shows as 2.1. In the grid it is row 512 / 32 = 16, column 0.
  host.desk(513, 128);
  main.desk().firstChannel().setValue(513);
  grid.pick(513);
  // Paints the frame directly instead of waiting for the frame timer, so that the cell's data is
  // up to date before the units are switched.
  grid.paintFrame();
  const QModelIndex cell = grid.view().model()->index(16, 0);  // channel 513
  struct Case {
    window::Units::Level level;
    window::Units::Channel channel;
    const char* line;
    const char* tip;
    const char* box;
    const char* row;
  };
  // The same level of 128 is expected as 128, as 50% (128 / 255 is 50.2%) and as hexadecimal 80.
  // No events are processed between the switch and the checks, so the line, tooltip, row header,
  // level box, caption and channel box must follow at once.
  for (const Case& c : {
           Case{window::Units::Level::Dmx, window::Units::Channel::UniverseSlot,
                "Channel 2.1 (Beam 1: Pan): output 128 from the desk",
                "Channel 2.1: 128 from the desk", "128", "2.1"},
           Case{window::Units::Level::Percent, window::Units::Channel::Absolute,
                "Channel 513 (Beam 1: Pan): output 50% from the desk",
                "Channel 513: 50% from the desk", "50%", "513"},
           Case{window::Units::Level::Hex, window::Units::Channel::UniverseSlot,
                "Channel 2.1 (Beam 1: Pan): output 80 from the desk",
                "Channel 2.1: 80 from the desk", "80", "2.1"},
       }) {
    SCOPED_TRACE(c.line);
    main.units().setLevel(c.level);
    main.units().setChannel(c.channel);
    EXPECT_EQ(grid.sources().text().section(" | ", 0, 0).toStdString(), c.line);
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString().toStdString(), c.tip);
    EXPECT_EQ(grid.view().model()->headerData(16, Qt::Vertical, Qt::DisplayRole).toString(), c.row);
    EXPECT_EQ(main.desk().level(0).text(), c.box);
    EXPECT_EQ(main.desk().caption(0).text(), c.row);
    EXPECT_EQ(main.desk().firstChannel().text(), c.row);
  }
  // Typed in the units shown; a channel in either form.
  typeLevel(main.desk().firstChannel(), "1.9");
  // 1.9 is universe 1, slot 9, hence channel 9. The plain 513 typed next must be accepted too,
  // although the units currently show the universe and slot form.
  EXPECT_EQ(main.desk().firstChannel().value(), 9);
  typeLevel(main.desk().firstChannel(), "513");
  EXPECT_EQ(main.desk().firstChannel().value(), 513);
  // The last case left the units on hexadecimal, so 7f is read as 127. The bank starts at 513,
  // which makes box 1 channel 514. In percent, a typed 100 has to give the full 255 and not level
  // 100.
  typeLevel(main.desk().level(1), "7f");
  EXPECT_EQ(host.output().desk(514), 127);
  main.units().setLevel(window::Units::Level::Percent);
  typeLevel(main.desk().level(1), "100");
  EXPECT_EQ(host.output().desk(514), 255);
}

// Two plug-ins give two rows, and just the first one interacts and writes. Its ten writes put c +
// 100 on channel c, so the row ends with the last channel, 10, and its level, 110.
TEST_F(MainWindowTest, StreamPanelShowsEachStreamsRateAndLastWrite) {
  const auto a = addPlugin("A");
  addPlugin("B");
  MainWindow main(host, MainWindow::Memory::Forget);
  com::call(stream(a), "UserInteraction");
  for (int c = 1; c <= 10; ++c) {
    com::call(stream(a), "SetChannel", std::int32_t{c}, std::int32_t{c + 100}, false);
  }
  // The time since the last reading is passed in, so the rate does not depend on how fast the test
  // runs: 10 writes over 2.0 seconds read as 5.
  main.streams().update(2.0);
  QTableWidget& table = main.streams().table();
  ASSERT_EQ(table.rowCount(), 2);
  QStringList first;
  for (int c = 0; c < table.columnCount(); ++c) first << table.item(0, c)->text();
  EXPECT_EQ(first, (QStringList{"A (1)", "yes", "5", "10", "10", "110"}));
  EXPECT_EQ(table.item(1, 1)->text(), "no");
  main.streams().update(1.0);
  EXPECT_EQ(table.item(0, 2)->text(), "0") << "no write since the last reading";
}

// Calls reach the log's rows when takeIn is called, and the tests call it by hand to decide where
// a batch ends. Row 0 is the oldest call still kept and the last row the newest.
TEST_F(MainWindowTest, CallLogKeepsTheNewestCallsCountsTheDroppedAndFilters) {
  const auto plugin = addPlugin("A");
  const com::Variant s = stream(plugin);
  // Room for five calls. Of the eight below the first three are dropped, so row 0 must be the
  // write to channel 4.
  window::CallLogModel log(host, 5);
  for (int c = 1; c <= 8; ++c) com::call(s, "SetChannel", std::int32_t{c}, std::int32_t{1}, false);
  log.takeIn();
  ASSERT_EQ(log.rowCount(), 5);
  EXPECT_EQ(log.dropped(), 3u);
  EXPECT_EQ(log.index(0, window::CallLogModel::Arguments).data().toString(),
            "I4 4, I4 1, BOOL False");
  EXPECT_EQ(log.index(4, window::CallLogModel::Member).data().toString(), "Stream.SetChannel");
  EXPECT_EQ(log.index(4, window::CallLogModel::Direction).data().toString(), "plug-in -> host");

  // While paused, a call is counted as skipped and gets no row, even after the pause ends. The
  // second read is logged, and its result of 8 matches the eight different channels written above.
  log.setPaused(true);
  com::get(s, "UsedChannels");
  log.takeIn();
  EXPECT_EQ(log.rowCount(), 5);
  EXPECT_EQ(log.skipped(), 1u);
  log.setPaused(false);
  com::get(s, "UsedChannels");
  log.takeIn();
  EXPECT_EQ(log.index(4, window::CallLogModel::Outcome).data().toString(), "-> 8");

  window::CallLogView view(host);
  // The view has a model of its own, made after the earlier calls, so three matching rows are
  // expected from these three reads. The filter text is in lower case to show that case does not
  // matter.
  for (int c = 1; c <= 3; ++c) com::get(s, "LastChannel");
  view.model().takeIn();
  view.memberFilter().setText("lastchannel");
  EXPECT_EQ(view.shown().rowCount(), 3);
  view.clear().click();
  EXPECT_EQ(view.model().rowCount(), 0);
}

// Filtered rows follow the log as batches come and old rows leave its
// front; calls beyond the ring within one batch leave the oldest rows empty
// until the batch drops them.
TEST_F(MainWindowTest, CallLogFilterFollowsBatchesAndDroppedRows) {
  const auto plugin = addPlugin("A");
  const com::Variant s = stream(plugin);
  window::CallLogModel log(host, 4);  // a ring of 5 records
  window::CallLogFilter last(log);
  last.setText("lastCHANNEL");
  const auto write = [&] { com::call(s, "SetChannel", std::int32_t{1}, std::int32_t{1}, false); };
  const auto read = [&] { com::get(s, "LastChannel"); };
  const auto members = [&] {
    QStringList shown;
    for (int r = 0; r < last.rowCount(); ++r) {
      shown << last.index(r, window::CallLogModel::Member).data().toString();
    }
    return shown;
  };
  // Counting the calls from 0, this batch is write, read, write, read as calls 0 to 3. The next
  // one adds read, write, read as calls 4 to 6; with four rows kept, calls 0 to 2 then leave the
  // front.
  write();
  read();
  write();
  read();
  log.takeIn();
  EXPECT_EQ(members(), QStringList(2, "Stream.LastChannel"));
  read();
  write();
  read();
  log.takeIn();  // the calls numbered 3 to 6 stay: read, read, write, read
  EXPECT_EQ(log.dropped(), 3u);
  EXPECT_EQ(members(), QStringList(3, "Stream.LastChannel"));
  last.setText("");
  EXPECT_EQ(last.rowCount(), 4);

  // These are calls 7 and 8. In a ring of five, call 7 takes the place of call 2, which has
  // already left the rows, but call 8 takes that of call 3, still shown as row 0. That row must
  // read as empty rather than show the new call, while row 1, call 4, is untouched.
  write();
  write();  // reuses the record of the oldest row
  EXPECT_FALSE(log.index(0, window::CallLogModel::Member).data().isValid());
  EXPECT_EQ(log.index(1, window::CallLogModel::Member).data().toString(), "Stream.LastChannel");
  // Taking in the batch drops calls 3 and 4, which brings the dropped count from 3 to 5. Calls 5
  // to 8 remain: write, read, write, write.
  log.takeIn();
  EXPECT_EQ(log.dropped(), 5u);
  EXPECT_EQ(members(), (QStringList{"Stream.SetChannel", "Stream.LastChannel", "Stream.SetChannel",
                                    "Stream.SetChannel"}));
}

TEST_F(MainWindowTest, CallLogHoldsAHundredThousandCalls) {
  const auto plugin = addPlugin("A");
  const com::Variant s = stream(plugin);
  window::CallLogModel log(host);
  // Three calls more than the default capacity of 100000, taken in as one batch, so the count of
  // dropped calls must be exactly 3.
  for (int i = 0; i < 100003; ++i) com::get(s, "LastValue");
  log.takeIn();
  EXPECT_EQ(log.rowCount(), 100000);
  EXPECT_EQ(log.dropped(), 3u);
}

// find takes the two captions of a command and an option, with an empty option for the command
// itself. Blackout / Set runs from its own entry; Submaster / Flash needs one of its options, such
// as 3, to be picked.
TEST_F(MainWindowTest, CommandSystemTreeShowsCaptionsAndExecutesThePickedCommand) {
  addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  window::CommandBrowser& commands = main.commands();
  QTreeWidgetItem* blackout = commands.find("Blackout", "Set", "");
  ASSERT_TRUE(blackout);
  ASSERT_TRUE(commands.find("Submaster", "Flash", "3"));
  commands.tree().setCurrentItem(blackout);
  commands.execute().click();
  EXPECT_TRUE(host.output().blackout());
  // The first run used the value the box starts with and switched blackout on; the same command
  // with 0 switches it off.
  commands.value().setValue(0);
  commands.execute().click();
  EXPECT_FALSE(host.output().blackout());
  // What cannot run says why.
  main.show();
  commands.tree().setCurrentItem(nullptr);
  commands.execute().click();
  EXPECT_EQ(main.statusBar()->currentMessage(), "Nothing was executed: select a command first");
  // This selects the command without an option, which must be refused with a note in the status
  // bar. Just the start of the note is compared, because the command's name follows it.
  commands.tree().setCurrentItem(commands.find("Submaster", "Flash", ""));
  commands.execute().click();
  EXPECT_TRUE(main.statusBar()->currentMessage().startsWith(
      "Nothing was executed: select one of the options of"))
      << main.statusBar()->currentMessage().toStdString();
}

// A laptop's screen: the window shrinks to it, the grid scrolls, every
// panel can be hidden and shown again from View, Reset layout brings all back.
TEST_F(MainWindowTest, WindowFitsALaptopAndEveryPanelIsInTheViewMenu) {
  addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  main.show();
  // A window cannot be laid out smaller than its minimum size hint without cutting something off,
  // so the hint itself is held to the screen of 1366 by 768 before the resize is tried.
  EXPECT_LE(main.minimumSizeHint().width(), 1366);
  EXPECT_LE(main.minimumSizeHint().height(), 768);
  main.resize(1366, 768);
  QCoreApplication::processEvents();
  EXPECT_EQ(main.size(), QSize(1366, 768));
  QTableView& grid = main.grid().view();
  EXPECT_GT(grid.viewport()->height(), 0);
  // Relies on View being the second menu in the bar. A new menu in front of it moves this index.
  const QList<QAction*> view = main.menuBar()->actions().at(1)->menu()->actions();
  ASSERT_EQ(main.docks().size(), 8u);
  for (QDockWidget* dock : main.docks()) {
    SCOPED_TRACE(dock->windowTitle().toStdString());
    ASSERT_TRUE(view.contains(dock->toggleViewAction()));
    // Each panel is hidden through its own entry and stays hidden, so by the end of the loop none
    // of the eight is left and Reset layout has to bring back the full set.
    dock->toggleViewAction()->trigger();
    EXPECT_TRUE(dock->isHidden());
  }
  const auto reset = std::find_if(view.begin(), view.end(),
                                  [](QAction* a) { return a->objectName() == "resetLayout"; });
  ASSERT_NE(reset, view.end());
  (*reset)->trigger();
  for (QDockWidget* dock : main.docks()) EXPECT_FALSE(dock->isHidden());
}

// The desktop's keys: each standard shortcut reaches its action.
TEST_F(MainWindowTest, StandardShortcutsReachTheirActions) {
  const auto plugin = addPlugin("A", {21, 22, 25});
  MainWindow main(host, MainWindow::Memory::Forget);
  main.show();
  const auto find = [&](const QKeySequence& keys) -> QAction* {
    for (QAction* a : main.findChildren<QAction*>()) {
      if (a->shortcut() == keys) return a;
    }
    return nullptr;
  };
  // Says whether an action with these keys exists instead of failing silently, so that the
  // assertions at the call sites stop at the shortcut that is missing.
  const auto trigger = [&](const QKeySequence& keys) {
    QAction* a = find(keys);
    if (a) a->trigger();
    return a != nullptr;
  };
  struct Case {
    QKeySequence keys;
    std::vector<Message> messages;
  };
  // The two choices stand in for the file dialog and the question about unsaved changes: the first
  // gives this path and the second answers Discard. Without them an action could wait for a user.
  const QString show = scratch.filePath("keys.show");
  main.project().setChoices({[&show](bool) { return show; },
                             [](const QString&) { return window::ProjectMenu::Answer::Discard; }});
  // The order matters. Save comes first and writes keys.show, which Open then reads; New in
  // between starts from a show that can be discarded. The received messages are cleared for each
  // case so that one action's messages are not counted for the next.
  for (const Case& c : {// The file names the project's file: its messages, then the save's.
                        Case{QKeySequence::Save, {{22, 2, 0}, {21, 2, 0}, {25, 0, 0}}},
                        Case{QKeySequence::New, {{22, 7, 0}, {21, 7, 0}}},
                        Case{QKeySequence::Open, {{22, 7, 0}, {21, 7, 0}}},
                        Case{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), {{25, 0, 0}}}}) {
    SCOPED_TRACE(c.keys.toString().toStdString());
    plugin->received.clear();
    ASSERT_TRUE(trigger(c.keys));
    EXPECT_EQ(plugin->received, c.messages);
  }
  ASSERT_TRUE(find(QKeySequence(Qt::CTRL | Qt::Key_Q)));
  // Quit is looked up and not triggered, since it would close the window that the rest of the test
  // still uses.
  EXPECT_EQ(find(QKeySequence(Qt::CTRL | Qt::Key_Q))->text(), "&Quit");
  ASSERT_TRUE(trigger(QKeySequence::HelpContents));
  auto* manual = main.findChild<QDialog*>("manual");
  ASSERT_TRUE(manual);
  EXPECT_TRUE(manual->isVisible());
  // The users' manual, not the developers' README.
  const QString manualText = manual->findChild<QTextBrowser*>()->toPlainText();
  for (const char* part : {"Typical tasks", "What the colours mean", "Record a scenario"}) {
    EXPECT_TRUE(manualText.contains(part)) << part;
  }
  EXPECT_FALSE(manualText.contains("Folders")) << "no developers' matter";
  const QString about = MainWindow::aboutText();
  for (const QString& part : {QCoreApplication::applicationVersion(), QString("Licence: "),
                              QString(qVersion()), QString("Home: https://")}) {
    EXPECT_TRUE(about.contains(part)) << part.toStdString();
  }
  EXPECT_FALSE(main.windowIcon().availableSizes().isEmpty()) << "the icon built into the program";
  // The manual has to go before the main window is activated: a widget reports focus just while
  // its window is the active one, and the check on the filter box depends on that.
  manual->close();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  ASSERT_TRUE(trigger(QKeySequence::Find));
  EXPECT_TRUE(main.callLog().memberFilter().hasFocus());
}

// The desk's keys, in the Desk menu with their shortcuts: Space is Go but
// presses a focused button; Blackout and Freeze are lit while on.
TEST_F(MainWindowTest, DeskKeysGoBlackoutAndFreezeAreLitWhileOn) {
  const auto plugin = addPlugin("A", {9, 14, 30, 35});
  MainWindow main(host, MainWindow::Memory::Forget);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  auto* desk = main.findChild<QMenu*>("deskMenu");
  ASSERT_TRUE(desk);
  for (QAction* a : desk->actions()) {
    EXPECT_FALSE(a->shortcut().isEmpty()) << a->text().toStdString();
  }
  main.grid().view().setFocus();
  QTest::keyClick(&main.grid().view(), Qt::Key_Space);
  EXPECT_EQ(plugin->received, (std::vector<Message>{{30, 1, 1}})) << "Go";
  plugin->received.clear();
  // The same key that was Go on the grid must now press the focused button. Source 1 and tempo 120
  // are what the panel starts with, as this test changes neither.
  main.effects().beat().setFocus();
  QTest::keyClick(&main.effects().beat(), Qt::Key_Space);
  EXPECT_EQ(plugin->received, (std::vector<Message>{{9, 1, 120}})) << "the focused button's beat";
  plugin->received.clear();
  main.grid().view().setFocus();
  QTest::keyClick(&main.grid().view(), Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(&main.grid().view(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(plugin->received, (std::vector<Message>{{14, 1, 0}, {35, 1, 0}}));
  // The labels in the status bar are refreshed by a timer and not by the key press itself, so the
  // test waits two of its periods before looking, and again after blackout is switched off.
  runFor(2 * MainWindow::titleMs);
  for (const char* lit : {"blackoutLit", "freezeLit"}) {
    auto* label = main.statusBar()->findChild<QLabel*>(lit);
    ASSERT_TRUE(label) << lit;
    EXPECT_TRUE(label->isVisible()) << lit;
  }
  EXPECT_TRUE(main.desk().blackout().isChecked());
  EXPECT_TRUE(main.desk().blackout().styleSheet().contains(window::failureColour));
  QTest::keyClick(&main.grid().view(), Qt::Key_B, Qt::ControlModifier);
  runFor(2 * MainWindow::titleMs);
  EXPECT_FALSE(main.statusBar()->findChild<QLabel*>("blackoutLit")->isVisible());
}

// Names where the hand is: the rig's device and function under the desk's
// faders, tooltips with the output and who sets it, a grid cell's double
// click bringing the desk there; headers and level boxes fit every unit.
TEST_F(MainWindowTest, FadersNameTheRigsChannelsAndTheGridLeadsTheDeskThere) {
  const QString rig = scratch.filePath("rig.json");
  {
    // The inner block closes the file, which flushes it to disk before the host reads it. The long
    // name is there to be cut later, and start 600 puts that device in the second universe.
    QFile file(rig);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"name": "Wash 1", "id": "W1", "start": 45,
                                "channels": [{"name": "Dimmer", "action": "Dimmer"}]},
                               {"name": "A very long fixture name", "id": "L1", "start": 600,
                                "channels": [{"name": "Intensity", "action": "Dimmer"}]}]})");
  }
  host.loadRig(rig.toStdString());
  MainWindow main(host, MainWindow::Memory::Forget);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  window::DeskPanel& desk = main.desk();
  // Submaster 1 drives the first device of this rig, so its level of 204 must show up in the
  // tooltip of channel 45, with the submaster as the source. Calling follow directly below spares
  // the wait for the panel's timer.
  host.moveSubmaster(1, 204);
  main.showOnDesk(45);
  desk.follow();
  EXPECT_EQ(desk.firstChannel().value(), 45);
  EXPECT_EQ(desk.name(0).text(), "Wash 1\nDimmer");
  EXPECT_EQ(desk.name(1).text(), "") << "no device uses 46";
  EXPECT_EQ(desk.fader(0).toolTip(), "1.45 Wash 1: Dimmer, 204 from the submaster");
  EXPECT_EQ(desk.fader(1).toolTip(), "1.46, no source sets it");
  main.submasters().follow();
  EXPECT_EQ(main.submasters().fader(1).toolTip(), "Submaster 1: Wash 1 (1.45), 204");

  QTableView& grid = main.grid().view();
  // Channel 600 has the zero-based number 599, which is row 18 (18 * 32 = 576) and column 23. The
  // click goes to the centre of that cell in the viewport's own coordinates, so the window has to
  // be shown by now.
  const QModelIndex cell = grid.model()->index(599 / 32, 599 % 32);
  const QPoint at = grid.visualRect(cell).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  desk.follow();
  EXPECT_EQ(desk.firstChannel().value(), 600);
  EXPECT_TRUE(desk.fader(0).hasFocus());
  // A caption is the device's name, a line break and the function. The first line must end with an
  // ellipsis and still fit the label's width in the label's own font.
  const QString cut = desk.name(0).text().section('\n', 0, 0);
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << "cut to the caption's width: " << cut.toStdString();
  EXPECT_LE(desk.name(0).fontMetrics().horizontalAdvance(cut), desk.name(0).width());

  for (const auto unit :
       {window::Units::Level::Dmx, window::Units::Level::Percent, window::Units::Level::Hex}) {
    main.units().setLevel(unit);
    QCoreApplication::processEvents();
    const QHeaderView& header = *grid.horizontalHeader();
    for (int column = 0; column < 32; ++column) {
      const QString text = grid.model()->headerData(column, Qt::Horizontal).toString();
      EXPECT_GE(header.minimumSectionSize(), header.fontMetrics().horizontalAdvance(text))
          << text.toStdString();
    }
    const window::LevelBox& box = desk.level(0);
    // The box must not change width or cut its text when the units change. The widest text differs
    // by unit; in percent it comes from 255, shown as 100%.
    for (int v : {0, 128, 255}) {
      EXPECT_GE(box.minimumWidth(), box.fontMetrics().horizontalAdvance(main.units().levelText(v)));
    }
  }
}

// Tab leaves the grid for the desk; Ctrl+Tab walks its cells.
TEST_F(MainWindowTest, TabLeavesTheGridAndCtrlTabMovesInIt) {
  MainWindow main(host, MainWindow::Memory::Forget);
  QTableView& grid = main.grid().view();
  EXPECT_FALSE(grid.tabKeyNavigation());
  // Follows the focus chain as Tab would, passing widgets that are disabled or do not take Tab. If
  // nothing else qualifies, the walk comes back to the grid and stops, and the check below fails
  // instead of looping for ever.
  QWidget* next = grid.nextInFocusChain();
  while (next != &grid && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled())) {
    next = next->nextInFocusChain();
  }
  EXPECT_TRUE(main.desk().isAncestorOf(next)) << next->objectName().toStdString();
  // Starts in the last column, where the next cell is at the beginning of the following row:
  // channel 32 to channel 33. The line under the grid must follow the current cell without a mouse
  // click.
  grid.setCurrentIndex(grid.model()->index(0, 31));
  QTest::keyClick(&grid, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 0)) << "channel 33 after 32";
  EXPECT_TRUE(main.grid().sources().text().startsWith("Channel 1.33"));
}

// What a step did shows in the status bar; the title marks a changed show.
TEST_F(MainWindowTest, StatusBarSaysWhatAStepDidAndTheTitleMarksChanges) {
  addPlugin("A");
  MainWindow main(host, MainWindow::Memory::Forget);
  // Qt keeps the [*] in the title as a placeholder and draws an asterisk in its place while the
  // window is marked as modified. The marker is therefore part of the text here even for an
  // unchanged show.
  EXPECT_EQ(main.windowTitle(), "Demo Show (demo-show)[*] - kelvo-host");
  EXPECT_FALSE(main.isWindowModified());
  const QString rig = scratch.filePath("rig.json");
  {
    QFile file(rig);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"devices": [{"name": "Par", "id": "P1", "start": 1,
                                "channels": [{"name": "Dimmer", "action": "Dimmer"}]}]})");
  }
  main.loadRig(rig);
  EXPECT_EQ(main.statusBar()->currentMessage(), QString("Rig loaded: %1, 1 devices").arg(rig));
  main.showProject();
  EXPECT_TRUE(main.isWindowModified()) << "a new rig changes the show";

  window::CommandBrowser& commands = main.commands();
  commands.tree().setCurrentItem(commands.find("Blackout", "Set", ""));
  commands.execute().click();
  EXPECT_EQ(main.statusBar()->currentMessage(), "Command executed: Blackout / Set, value 255");

  const QString show = scratch.filePath("status.show");
  // No answer for unsaved changes is given, because saving does not ask that question; just the
  // path is needed.
  main.project().setChoices({[&show](bool) { return show; }, {}});
  for (QAction* a : main.findChildren<QAction*>()) {
    if (a->shortcut() == QKeySequence::Save) a->trigger();
  }
  EXPECT_EQ(main.statusBar()->currentMessage(), "Show saved: " + show);
  EXPECT_FALSE(main.isWindowModified());
  host.desk(5, 10);
  runFor(2 * MainWindow::titleMs);
  EXPECT_TRUE(main.isWindowModified()) << "a desk move after the save";
}

// A window over a host that loaded no plug-in says so, and only then.
TEST_F(MainWindowTest, ARunWithoutAPluginSaysSo) {
  MainWindow bare(host, MainWindow::Memory::Forget);
  bare.sayWhenNoPlugin();
  EXPECT_EQ(bare.statusBar()->currentMessage(),
            "No plug-in is loaded: Tools > Load module... loads one");
  addPlugin("A");
  MainWindow loaded(host, MainWindow::Memory::Forget);
  loaded.sayWhenNoPlugin();
  EXPECT_EQ(loaded.statusBar()->currentMessage(), "");
}

// Message codes read as the code and its words, in the call log and the injector.
TEST_F(MainWindowTest, MessageCodesShowWithTheirNames) {
  const auto plugin = addPlugin("A", {9});
  MainWindow main(host, MainWindow::Memory::Forget);
  window::CallLogModel log(host);
  host.beat(1, 120);
  // Code 9 goes from the host to the plug-in and code 17 from the plug-in to the host, so both
  // directions are covered. The loop below picks out these two rows because fetching the Messages
  // object is a call as well.
  com::call(com::get(com::Variant(plugin->helper), "Messages"), "Send", std::int32_t{17},
            std::int32_t{1}, std::int32_t{2});
  log.takeIn();
  QStringList messages;
  for (int r = 0; r < log.rowCount(); ++r) {
    const QString member = log.index(r, window::CallLogModel::Member).data().toString();
    if (member == "IKelvoPlugin.MessageHandle" || member == "Messages.Send") {
      messages << log.index(r, window::CallLogModel::Arguments).data().toString();
    }
  }
  // A code with a known name is followed by its words and an unnamed one, 17, stays a bare number.
  // The ampersands mark arguments passed by reference, as MessageHandle takes them.
  EXPECT_EQ(messages, (QStringList{"&9 Beat detected, &I4 1, &I4 120", "17, I4 1, I4 2"}));
  window::MessageInjector& injector = main.injector();
  injector.code().setValue(9);
  EXPECT_EQ(injector.codeName().text(), "9 Beat detected");
  EXPECT_EQ(injector.named().currentText(), "9 Beat detected");
  // Setting the index from code does not emit activated, which QComboBox reserves for a user's
  // choice, so the signal is sent by hand. The first entry of the list is code 3.
  injector.named().setCurrentIndex(0);
  emit injector.named().activated(0);
  EXPECT_EQ(injector.code().value(), 3);
}

// The DMX panel, against a loopback port nothing listens on: the universes
// edited and linked again, each side's state in colour, frames received,
// a side lost and back in the status bar, the universes remembered.
#if KELVO_HAVE_OLA
TEST_F(MainWindowTest, DmxPanelLinksTheEditedUniversesAndShowsEachSide) {
  const std::uint16_t port = kelvo::testing::freeLoopbackPort();
  {
    // This window is built with its memory on, unlike most here, because the end of the test reads
    // back what it saved. The settings still go to the scratch folder.
    MainWindow main(host);
    main.show();
    window::DmxPanel& panel = main.dmxPanel();
    EXPECT_EQ(panel.outState().text(), "not used");
    main.dmx().link({{5}, {}, port});
    // Output already goes to universe 5, so reading the desk from it too must be refused. The box
    // uses the wording of the command line's own check.
    panel.inUniverse().setText("5");
    panel.reconnect().click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "--dmx-in 5 is a universe --dmx-out sends to");
    panel.outUniverses().setText("1,2");
    panel.inUniverse().setText("3");
    panel.outPriority().setText("201");
    panel.reconnect().click();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, "--dmx-priority needs a priority (0..200), not \"201\"");
    EXPECT_EQ(panel.outPriority().text(), "201") << "the refused edit was put back";
    panel.outPriority().setText("150");
    panel.sourceName().setText("stage left");
    // Casting the enum to an index relies on the entries of the list standing in the order of
    // DmxMerge's values.
    panel.merge().setCurrentIndex(static_cast<int>(DmxMerge::highest));
    panel.reconnect().click();
    EXPECT_EQ(main.dmx().settings().merge, DmxMerge::highest);
    EXPECT_EQ(main.dmx().settings().priority, 150);
    EXPECT_EQ(main.dmx().settings().sourceName, "stage left");
    EXPECT_EQ(main.dmx().settings().outUniverses, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(main.dmx().settings().inUniverse, 3u);
    EXPECT_EQ(main.dmx().settings().port, port);
    QElapsedTimer waited;
    waited.start();
    DmxConnection& c = main.dmx().connection();
    // Asks the connection for its time at each use, so that the expected text fits whichever state
    // was set last.
    const auto since = [&c] { return ", since " + c.outputSince().toString("HH:mm:ss"); };
    const QString absent = "olad is not running on port " + QString::number(port);
    while (!c.outputState() && waited.elapsed() < 5000) runFor(20);
    EXPECT_EQ(panel.outState().text(), absent + since());
    EXPECT_TRUE(panel.outState().styleSheet().contains(
        window::DmxPanel::colourOf(DmxLinkState::notRunning).name()));

    // No olad answers on this port, so from here on the test reports frames and states to the
    // connection itself and checks that panel and status bar follow.
    c.frameReceived(150);
    EXPECT_TRUE(panel.framesIn().text().startsWith("priority 150, "))
        << panel.framesIn().text().toStdString();
    EXPECT_TRUE(panel.framesIn().text().contains("1 received, the last at "))
        << panel.framesIn().text().toStdString();
    c.setOutputState({DmxLinkState::connected, {}});
    EXPECT_EQ(panel.outState().text(), "connected" + since());
    EXPECT_TRUE(panel.outState().styleSheet().contains(
        window::DmxPanel::colourOf(DmxLinkState::connected).name()));
    EXPECT_EQ(main.statusBar()->currentMessage(), "DMX output: connected" + since());
    c.setOutputState({DmxLinkState::noOutputPort, {2}});
    EXPECT_EQ(main.statusBar()->currentMessage(),
              "DMX output: universe 2 has no output port in olad" + since());
    EXPECT_TRUE(panel.outState().styleSheet().contains(
        window::DmxPanel::colourOf(DmxLinkState::noOutputPort).name()));
    main.close();
  }
  MainWindow again(host);
  // Just the port is given. The universes, priority, source name and merge rule have to come from
  // the settings saved by the first window.
  again.startDmx({{}, {}, port});
  EXPECT_EQ(again.dmxPanel().outUniverses().text(), "1,2");
  EXPECT_EQ(again.dmxPanel().inUniverse().text(), "3");
  EXPECT_EQ(again.dmxPanel().outPriority().text(), "150");
  EXPECT_EQ(again.dmxPanel().sourceName().text(), "stage left");
  EXPECT_EQ(again.dmxPanel().merge().currentIndex(), static_cast<int>(DmxMerge::highest));
}
#else
// In a build without OLA the panel is still there, but it cannot link: the button is disabled, the
// state reads as unused and the line for received frames is hidden.
TEST_F(MainWindowTest, DmxPanelSaysTheBuildHasNoDmx) {
  MainWindow main(host, MainWindow::Memory::Forget);
  EXPECT_FALSE(main.dmxPanel().reconnect().isEnabled());
  EXPECT_EQ(main.dmxPanel().outState().text(), "not used");
  EXPECT_TRUE(main.dmxPanel().framesIn().isHidden());
}
#endif

// The forgetful window in the middle must neither read the saved 17, so it starts at 1, nor save
// its own 33. The third window reading 17 proves both the first save and the missing second one.
TEST_F(MainWindowTest, WindowRemembersItsDeskBetweenRunsOnlyWhenTold) {
  {
    MainWindow main(host);
    main.desk().firstChannel().setValue(17);
    main.effects().bpm().setValue(140);
    main.close();
  }
  {
    MainWindow forgetful(host, MainWindow::Memory::Forget);
    EXPECT_EQ(forgetful.desk().firstChannel().value(), 1);
    forgetful.desk().firstChannel().setValue(33);
    forgetful.close();
  }
  MainWindow again(host);
  EXPECT_EQ(again.desk().firstChannel().value(), 17);
  EXPECT_EQ(again.effects().bpm().value(), 140);
  // The file lying under the scratch folder shows that the redirected settings path took effect
  // and the user's own settings were left alone.
  EXPECT_TRUE(QFileInfo::exists(scratch.filePath("kelvo-host/kelvo-host.conf")));
}

// A floating panel is where the user left it after every way out: Quit
// (Ctrl+Q), closing the window, and the application's quit a signal makes.
TEST_F(MainWindowTest, EveryWayOutKeepsTheLayout) {
  struct Case {
    const char* way;
    void (*leave)(MainWindow&);
  };
  for (const Case& c : {Case{"Quit",
                             [](MainWindow& main) {
                               for (QAction* a : main.findChildren<QAction*>()) {
                                 if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q)) {
                                   a->trigger();
                                 }
                               }
                             }},
                        Case{"closing the window", [](MainWindow& main) { main.close(); }},
                        Case{"a signal", [](MainWindow&) { QCoreApplication::quit(); }}}) {
    SCOPED_TRACE(c.way);
    // Without this, the floating state saved by one case would still be on disk for the next,
    // which would then pass even if its way out saved nothing.
    QFile::remove(scratch.filePath("kelvo-host/kelvo-host.conf"));
    {
      MainWindow main(host);
      main.show();
      // The panel is picked by its position among the docks, so the title is asserted first; a
      // changed order then fails here and not in a confusing way further down.
      QDockWidget* log = main.docks().at(6);
      ASSERT_EQ(log->windowTitle(), "Call log");
      log->setFloating(true);
      // The way out has to be taken inside the running event loop, because quit before exec would
      // have no effect. The zero timer fires as soon as exec starts, and exec returns once the
      // application ends.
      QTimer::singleShot(0, &main, [&main, &c] { c.leave(main); });
      QApplication::exec();
    }
    MainWindow again(host);
    EXPECT_TRUE(again.docks().at(6)->isFloating());
    EXPECT_FALSE(again.docks().at(6)->isHidden());
  }
}

// The tool window is shown however the user last left it: hidden, closed
// through its title bar (which unloads it), or never shown.
TEST(MainWindowTools, ShowToolWindowShowsItAfterAnyEnd) {
  forms::BoxRecorder boxes;
  Host host;
  const auto plugin = host.loadModule(KELVO_MODULE).at(0);
  ASSERT_EQ(host.initAll(), 0);
  // Looks the window up afresh at each call, since closing it destroys it and a kept pointer would
  // dangle. In the first case there is none yet, so the result is null and leave is not called.
  const auto toolWindow = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "KelvoTestMain" && w->isVisible()) return w;
    }
    return static_cast<QWidget*>(nullptr);
  };
  struct Case {
    const char* end;
    void (*leave)(QWidget*);
  };
  for (const Case& c :
       {Case{"never shown", [](QWidget*) {}}, Case{"hidden", [](QWidget* w) { w->hide(); }},
        Case{"closed through its title bar", [](QWidget* w) { w->close(); }}}) {
    SCOPED_TRACE(c.end);
    if (QWidget* shown = toolWindow()) c.leave(shown);
    // Finishes the deletion of a window closed a moment ago, so that showTool meets the state a
    // user would leave behind and not a window that is half gone.
    kelvo::testing::destroyClosedWindows();
    window::ToolsMenu::showTool(*plugin);
    EXPECT_TRUE(toolWindow());
    EXPECT_TRUE(plugin->isOpen());
  }
  // State 1 is minimised and 0 is normal. Showing the tool again must restore it, not merely leave
  // it open.
  plugin->setWindowState(1);
  window::ToolsMenu::showTool(*plugin);
  EXPECT_EQ(plugin->windowState(), 0) << "a minimised window comes back";
  EXPECT_EQ(boxes.boxes().size(), 1u) << "only the init box, no complaint";
  {
    MainWindow main(host, MainWindow::Memory::Forget);
    // The Window menu finds the tool window again behind the main window.
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* windows = main.findChild<QMenu*>("windowMenu");
    ASSERT_TRUE(windows);
    // The list of windows is filled when the menu is about to open. Nothing opens it here, so the
    // signal is emitted by hand before the actions are read.
    emit windows->aboutToShow();
    QAction* tool = nullptr;
    for (QAction* a : windows->actions()) {
      if (a->text().endsWith("(KelvoTestMain)")) tool = a;
    }
    ASSERT_TRUE(tool);
    toolWindow()->showMinimized();
    tool->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(toolWindow()));
    EXPECT_FALSE(toolWindow()->isMinimized());
    // Loading the same module a second time must end in a note, with still one plug-in in the
    // host, rather than in a second instance.
    main.findChild<window::ToolsMenu*>()->loadModule(KELVO_MODULE);
    EXPECT_EQ(main.statusBar()->currentMessage(),
              QString(KELVO_MODULE) + " is loaded already; nothing was loaded again");
    EXPECT_EQ(host.plugins().size(), 1u);
  }
  // Shut down explicitly and in this order: the host lets go of the plug-in first, and then the
  // windows closed by that are destroyed while the host object still exists.
  host.shutdown();
  kelvo::testing::destroyClosedWindows();
}

}  // namespace
}  // namespace kelvo::host::testing
