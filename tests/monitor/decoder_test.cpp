// Every message code from -1 to 40 with the arguments that matter: the exact
// line, or none, and where it goes.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/monitor/monitor_fixture.h"

namespace kelvo::testing {
namespace {

// The ends of the 32-bit range. The expected lines spell them out as -2147483648 and 2147483647,
// so a lost sign or a narrower type would show.
constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// Where a new line goes relative to those already captured: before them, after them, or no line at
// all.
enum class Place { top, bottom, nothing };

struct Case {
  std::int32_t msg, arg1, arg2;
  // Empty for a message that adds no line, but also for some messages that add an empty one; place
  // tells the two apart.
  std::string line;
  Place place;
};

// The numbered lines of one code over positive, negative, zero and extreme
// arguments.
void numbered(std::vector<Case>& cases, std::int32_t msg, const std::string& head,
              const std::string& middle) {
  cases.push_back({msg, 12, -5, head + "12" + middle + "-5", Place::bottom});
  cases.push_back({msg, 0, 0, head + "0" + middle + "0", Place::bottom});
  cases.push_back(
      {msg, lowest, highest, head + "-2147483648" + middle + "2147483647", Place::bottom});
  // The extremes again with the arguments swapped, so that each argument is tried at both ends.
  cases.push_back(
      {msg, highest, lowest, head + "2147483647" + middle + "-2147483648", Place::bottom});
}

// The 24 codes that give no line and the 18 handled below make up all 42 codes from -1 to 40. A
// code that gains a line must leave the first list, or its two silent cases fail.
std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (std::int32_t msg : {-1, 0,  1,  2,  5,  10, 11, 12, 13, 16, 17, 18,
                           19, 24, 26, 27, 32, 33, 34, 36, 37, 38, 39, 40}) {
    // Two pairs of arguments, since some codes choose their text by whether arg1 is 0 or 1.
    cases.push_back({msg, 1, 1, "", Place::nothing});
    cases.push_back({msg, 0, 0, "", Place::nothing});
  }

  numbered(cases, 3, "Msg_Channel_Set, Channel: ", " , Value: ");
  numbered(cases, 4, "Msg_Master_Set, Channel: ", " , Value: ");
  numbered(cases, 6, "Submaster Set, Submaster: ", " , Value: ");
  numbered(cases, 7, "Submaster Move, Submaster: ", " , Value: ");
  numbered(cases, 8, "Submaster Flash, Submaster: ", " , Value: ");
  numbered(cases, 15, "Msg_Channel_Send, Channel: ", " , Value: ");
  // Here the first argument is the speed and the second the effect, so the number of the thing
  // addressed comes last, unlike in the lines above.
  numbered(cases, 28, "Msg_Effect_Speed, Speed: ", " , Effect: ");

  // Just the value 1 means the SoundAnalyser; 0, 2 and -1 all give the BeatTool. The test is for
  // equality with 1, not for a value other than 0.
  cases.push_back({9, 1, 0, "MSG_Beat_Detected-> SoundAnalyser", Place::top});
  for (std::int32_t arg1 : {0, 2, -1})
    cases.push_back({9, arg1, 0, "MSG_Beat_Detected-> BeatTool", Place::top});

  for (auto [msg, received, cleared] : {std::tuple{14, "Blackout received", "Blackout cleared"},
                                        std::tuple{35, "Freeze received", "Freeze cleared"}}) {
    // Only arg1 decides: 0 is cleared even with a 7 in arg2, and both 1 and -1 count as received.
    cases.push_back({msg, 0, 7, cleared, Place::top});
    cases.push_back({msg, 1, 0, received, Place::top});
    cases.push_back({msg, -1, 0, received, Place::top});
  }

  const char* subjects[] = {"MIDIRemote", "Filename",    "Device",      "Joystick",
                            "Keyboard",   "DMXInRemote", "Projekt File"};
  // Runs from 0 to 8 to take in the value on either side of the seven named subjects.
  for (std::int32_t arg1 = 0; arg1 <= 8; ++arg1) {
    const bool named = arg1 >= 1 && arg1 <= 7;
    // The check on named keeps the index within 0 to 6: arg1 1 is "MIDIRemote" and 7 is "Projekt
    // File".
    const std::string subject = named ? subjects[arg1 - 1] : "";
    // The 99 appears in no expected line, so a decoder that printed arg2 here would fail.
    cases.push_back({21, arg1, 99, named ? subject + " has changed" : "",
                     named ? Place::bottom : Place::nothing});
    cases.push_back({22, arg1, 99, named ? subject + " will change" : "",
                     named ? Place::bottom : Place::nothing});
  }

  const char* selected[] = {"",          "Device",    "",           "", "Selection",
                            "TapButton", "Scenelist", "SyncButton", ""};
  for (std::int32_t arg1 = 0; arg1 <= 8; ++arg1) {
    const std::string kind = selected[arg1];
    // A kind without a name still adds a line at the bottom, an empty one, without the number 42.
    // This differs from codes 21 and 22, which add nothing for an unnamed subject.
    cases.push_back({23, arg1, 42, kind.empty() ? "" : kind + " is selected: 42", Place::bottom});
  }
  cases.push_back({23, 1, -3, "Device is selected: -3", Place::bottom});
  cases.push_back({23, 1, lowest, "Device is selected: -2147483648", Place::bottom});
  cases.push_back({23, 7, highest, "SyncButton is selected: 2147483647", Place::bottom});
  cases.push_back({23, 4, 0, "Selection is selected: 0", Place::bottom});

  cases.push_back({20, 3, 4, "Modules Changed", Place::bottom});
  cases.push_back({25, 0, 0, "File Save received", Place::top});
  cases.push_back({29, 1, 0, "SoundToLight an/aus", Place::bottom});
  cases.push_back({30, 5, 0, "Scenelist Go", Place::bottom});
  cases.push_back({31, 0, 1, "View changed", Place::bottom});
  return cases;
}

// All cases share one window, set up once. Each starts from a cleared capture, so their order does
// not matter.
TEST_F(MonitorTest, DecodesEveryCodeIntoItsLineAtItsPlace) {
  tickAll();
  click(w.start);

  for (const Case& c : allCases()) {
    SCOPED_TRACE("msg " + std::to_string(c.msg) + ", arg1 " + std::to_string(c.arg1) + ", arg2 " +
                 std::to_string(c.arg2));
    w.capture->clear();
    // Without a line already there, top and bottom would look the same.
    w.capture->append("earlier");
    message(c.msg, c.arg1, c.arg2);
    switch (c.place) {
      case Place::top:
        EXPECT_EQ(lines(), (std::vector<std::string>{c.line, "earlier"}));
        break;
      case Place::bottom:
        EXPECT_EQ(lines(), (std::vector<std::string>{"earlier", c.line}));
        break;
      case Place::nothing:
        // Even an empty line would fail here, which keeps silent codes apart from the unnamed
        // kinds of code 23.
        EXPECT_EQ(lines(), std::vector<std::string>{"earlier"});
        break;
    }
  }
}

}  // namespace
}  // namespace kelvo::testing
