// The filter boxes: which rows each lets through, and when a tick counts.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/monitor/monitor_fixture.h"

namespace kelvo::testing {
namespace {

struct Message {
  std::int32_t msg, arg1, arg2;
};

// One message of every code that has a line.
const std::vector<Message> everyRow = {{3, 1, 2},  {4, 1, 2},  {6, 1, 2},  {7, 1, 2},  {8, 1, 2},
                                       {9, 1, 0},  {14, 1, 0}, {15, 1, 2}, {20, 0, 0}, {21, 1, 0},
                                       {22, 1, 0}, {23, 1, 2}, {25, 0, 0}, {28, 1, 2}, {29, 0, 0},
                                       {30, 0, 0}, {31, 0, 0}, {35, 1, 0}};

// Adds one way to send the whole message table and one way to compare the result without regard to
// order.
class FilterTest : public MonitorTest {
 protected:
  // Sends go out in table order whether or not the monitor is running, so a test has to tick its
  // boxes and click start first.
  void sendEveryRow() {
    for (Message m : everyRow) message(m.msg, m.arg1, m.arg2);
  }
  // Some codes put their line on top of the list and others append it, so sorting a copy lets the
  // expected lists ignore placement. Those lists must then be in byte order: "MIDIRemote will
  // change" comes before "Modules Changed" because 'I' is less than 'o'.
  std::vector<std::string> sortedLines() const {
    std::vector<std::string> all = lines();
    std::sort(all.begin(), all.end());
    return all;
  }
};

TEST_F(FilterTest, EachBoxLetsThroughExactlyItsRows) {
  struct Row {
    // A pointer to member names the box without touching the window. It is resolved against w
    // after each reload, so the table holds no widget pointer from before an unload.
    forms::Control<QCheckBox> KelvoTestMessages::*box;
    std::vector<std::string> lines;
  };
  // The lists hold 1 + 1 + 2 + 0 + 1 + 3 + 10 = 18 lines, one for each of the 18 messages sent. A
  // code added to everyRow needs its line in one of these lists too.
  const std::vector<Row> rows = {
      {&KelvoTestMessages::beat, {"MSG_Beat_Detected-> SoundAnalyser"}},
      {&KelvoTestMessages::item, {"Device is selected: 2"}},
      {&KelvoTestMessages::channel,
       {"Msg_Channel_Send, Channel: 1 , Value: 2", "Msg_Channel_Set, Channel: 1 , Value: 2"}},
      {&KelvoTestMessages::dmxin, {}},
      {&KelvoTestMessages::master, {"Msg_Master_Set, Channel: 1 , Value: 2"}},
      {&KelvoTestMessages::submaster,
       {"Submaster Flash, Submaster: 1 , Value: 2", "Submaster Move, Submaster: 1 , Value: 2",
        "Submaster Set, Submaster: 1 , Value: 2"}},
      {&KelvoTestMessages::rest,
       {"Blackout received", "File Save received", "Freeze received", "MIDIRemote has changed",
        "MIDIRemote will change", "Modules Changed", "Msg_Effect_Speed, Speed: 1 , Effect: 2",
        "Scenelist Go", "SoundToLight an/aus", "View changed"}},
  };
  for (const Row& row : rows) {
    // Without the reload the box ticked for the previous row would stay ticked and its lines would
    // mix with this row's.
    w.unload();
    resetSharedState();
    w.show();
    QCheckBox* box = (w.*row.box).get();
    SCOPED_TRACE(box->objectName().toStdString());
    click(box);
    click(w.start);
    sendEveryRow();
    EXPECT_EQ(sortedLines(), row.lines);
  }
}

TEST_F(FilterTest, DmxInChangesNoLine) {
  for (QCheckBox* box : {w.beat.get(), w.item.get(), w.channel.get(), w.master.get(),
                         w.submaster.get(), w.rest.get()})
    click(box);
  click(w.start);
  sendEveryRow();
  const std::vector<std::string> without = lines();

  click(w.dmxin);
  EXPECT_EQ(code().showDmxIn, -1);
  // Emptying the list leaves only the second round in it. The comparison is unsorted, so the order
  // must match as well.
  w.capture->clear();
  sendEveryRow();
  EXPECT_EQ(lines(), without);
}

TEST_F(FilterTest, ATickWhileStoppedIsTakenAtTheNextStart) {
  click(w.beat);
  EXPECT_TRUE(w.beat->isChecked());
  EXPECT_EQ(code().showBeat, 0);

  click(w.start);
  EXPECT_EQ(code().showBeat, -1);
  message(9, 1);
  EXPECT_EQ(lines(), std::vector<std::string>{"MSG_Beat_Detected-> SoundAnalyser"});

  // Stopped again: unticking changes only the box until the next start.
  click(w.start);
  click(w.beat);
  // The flag is already 0 here because stopping cleared it, not because of the untick.
  EXPECT_EQ(code().showBeat, 0);
  click(w.start);
  EXPECT_EQ(code().showBeat, 0);
  message(9, 1);
  // The second start emptied the list, so the earlier beat line is gone and the new message adds
  // none.
  EXPECT_TRUE(lines().empty());
}

TEST_F(FilterTest, AClickWhileRunningActsFromTheNextMessageOn) {
  click(w.beat);
  click(w.start);
  message(9, 2);
  click(w.beat);
  EXPECT_EQ(code().showBeat, 0);
  message(9, 2);
  // Still one line: the message after the untick adds nothing, and the line from before it stays.
  EXPECT_EQ(lines().size(), 1u);

  click(w.beat);
  EXPECT_EQ(code().showBeat, -1);
  message(9, 2);
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(FilterTest, StartTakesEveryFlagFromItsBox) {
  click(w.item);
  click(w.master);
  click(w.rest);
  click(w.start);
  const KelvoTestCode& c = code();
  EXPECT_EQ(c.monitorRunning, -1);
  // Flags are -1 for on and 0 for off. The three ticked boxes are the second, fifth and seventh
  // entries.
  EXPECT_EQ((std::vector<int>{c.showBeat, c.showItem, c.showChannel, c.showDmxIn, c.showMaster,
                              c.showSubmaster, c.showRest}),
            (std::vector<int>{0, -1, 0, 0, -1, 0, -1}));
}

}  // namespace
}  // namespace kelvo::testing
