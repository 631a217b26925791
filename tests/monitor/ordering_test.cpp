// Top lines come newest first, appended lines oldest first.

#include <string>
#include <vector>

#include "tests/monitor/monitor_fixture.h"

namespace kelvo::testing {
namespace {

// Codes 9, 14, 25 and 35 each insert at the top, so the list reads backwards from the sending
// order. The argument picks the wording: 14 with 1 is "received", 35 with 0 is "cleared".
TEST_F(MonitorTest, TopLinesComeNewestFirst) {
  tickAll();
  click(w.start);
  message(9, 1);
  message(14, 1);
  message(25);
  message(35, 0);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"Freeze cleared", "File Save received", "Blackout received",
                                      "MSG_Beat_Detected-> SoundAnalyser"}));
}

TEST_F(MonitorTest, AppendedLinesComeOldestFirst) {
  tickAll();
  click(w.start);
  message(20);
  message(30);
  message(3, 1, 2);
  message(31);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"Modules Changed", "Scenelist Go",
                                      "Msg_Channel_Set, Channel: 1 , Value: 2", "View changed"}));
}

// The two kinds alternate: after 20 and 9 the list is beat, modules; 30 goes to the end and 25 to
// the top, and so on. The top lines therefore stay above the appended ones.
TEST_F(MonitorTest, MixedLinesKeepEachKindsOrder) {
  tickAll();
  click(w.start);
  message(20);
  message(9, 1);
  message(30);
  message(25);
  message(31);
  message(14, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Blackout cleared", "File Save received",
                                               "MSG_Beat_Detected-> SoundAnalyser",
                                               "Modules Changed", "Scenelist Go", "View changed"}));
}

}  // namespace
}  // namespace kelvo::testing
