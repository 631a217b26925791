// The lists, activation and Close: what they set, and how they stop a
// running test.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/loadtest/performance_fixture.h"
#include "tests/support/window_states.h"
#include "tool/KelvoTestOthers.h"

namespace kelvo::testing {
namespace {

// Each list with an entry other than its default.
struct ListChange {
  const char* name;
  // A pointer to member, because the parameters are built before any fixture exists; each test
  // applies it to its own window.
  forms::Control<forms::DropDownList> KelvoTestPerformance::*list;
  // Must differ from the default entry, since picking the shown entry again does not stop a test.
  int entry;
};

class ListChanges : public PerformanceTest, public ::testing::WithParamInterface<ListChange> {};

TEST_P(ListChanges, StopARunningTestAndTheNextStartBeginsAtTheStart) {
  w.BStart->click();
  step(3);
  (w.*GetParam().list)->setListIndex(GetParam().entry);
  expectIdle();
  const std::size_t written = writes.size();
  // Three ticks, three writes: the change of the list itself sends nothing to the host.
  EXPECT_EQ(written, 3u);

  w.BStart->click();
  step();
  ASSERT_EQ(writes.size(), written + 1);
  // Compared with startChannel and not with 1, because the CStart case moves the start to channel
  // 10 while the other lists leave it at 1.
  EXPECT_EQ(writes.back().channel, w.startChannel);
  // One command counted after one tick shows that the three from the stopped run are forgotten.
  // The count moves because the duration is finite in all five cases.
  EXPECT_EQ(w.commandCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListChanges,
    ::testing::Values(ListChange{"CStart", &KelvoTestPerformance::CStart, 9},
                      ListChange{"CChannels", &KelvoTestPerformance::CChannels, 9},
                      ListChange{"CPause", &KelvoTestPerformance::CPause, 1},
                      ListChange{"CDauer", &KelvoTestPerformance::CDauer, 3},
                      ListChange{"CUser", &KelvoTestPerformance::CUser, 3}),
    [](const ::testing::TestParamInfo<ListChange>& info) { return info.param.name; });

// The indexes picked are the defaults: "1", "256", "5", "1" and "every command". The second tick
// writes channel 2, so the run was neither stopped nor started again.
TEST_F(PerformanceTest, PickingTheShownEntryAgainLeavesTheTestRunning) {
  w.BStart->click();
  step();
  w.CStart->setListIndex(0);
  w.CChannels->setListIndex(255);
  w.CPause->setListIndex(5);
  w.CDauer->setListIndex(0);
  w.CUser->setListIndex(0);
  EXPECT_EQ(w.testRunning, -1);
  step();
  EXPECT_EQ(channels(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(PerformanceTest, TheListsSetTheTestAsTheyShowIt) {
  w.CStart->setListIndex(99);
  w.CChannels->setListIndex(9);
  w.CPause->setListIndex(0);
  w.CDauer->setListIndex(12);  // "40"
  w.CUser->setListIndex(1);
  EXPECT_EQ(w.startChannel, 100);
  // Ten channels from 100 end at 100 + 10 - 1 = 109.
  EXPECT_EQ(w.endChannel, 109);
  EXPECT_EQ(w.pauseMs, 0);
  EXPECT_EQ(w.stime.interval(), 0);
  EXPECT_EQ(w.cycleCount, 40);
  // The limit is cycles times channels less one: 40 * 10 - 1 = 399.
  EXPECT_EQ(w.commandLimit, 399);
  EXPECT_EQ(w.interactionMode, 1);

  w.CDauer->setListIndex(KelvoTestPerformance::noEndEntry);
  // In both fields -1 stands for "no end".
  EXPECT_EQ(w.cycleCount, -1);
  EXPECT_EQ(w.commandLimit, -1);
  // A new range keeps "no end".
  w.CChannels->setListIndex(0);
  EXPECT_EQ(w.commandLimit, -1);
}

// Start address entry and channels entry, the start picked first (from
// one channel) or second (after the channels), and the result.
struct RangeCheck {
  const char* name;
  int start;
  int channels;
  bool startFirst;
  // The list index left after the correction, so 24 means that 25 channels are shown.
  int channelsShown;
  std::int32_t endChannel;
  bool corrected;
};

class RangeChecks : public PerformanceTest, public ::testing::WithParamInterface<RangeCheck> {};

// Both orders must end in the same range, but a different list triggers the correction in each.
// Start 1000 with 256 channels would end at 1255, so the channels are cut to 1024 - 1000 + 1 = 25,
// which is entry 24.
TEST_P(RangeChecks, CorrectOnlyARangeBeyondTheLastChannelWithOneBox) {
  const RangeCheck& c = GetParam();
  if (c.startFirst) {
    // One channel fits at any start address, so picking the start next cannot bring up a box; a
    // correction then comes from the channel list alone.
    w.CChannels->setListIndex(0);
    w.CStart->setListIndex(c.start);
    w.CChannels->setListIndex(c.channels);
  } else {
    w.CChannels->setListIndex(c.channels);
    // Here the channels already stand, and it is the new start that pushes the range past 1024.
    w.CStart->setListIndex(c.start);
  }
  EXPECT_EQ(w.CChannels->listIndex(), c.channelsShown);
  EXPECT_EQ(w.endChannel, c.endChannel);
  // Comparing the whole list of boxes also fails when one correction shows its box twice.
  EXPECT_EQ(boxTexts(boxes), c.corrected
                                 ? std::vector<std::string>{"number of channels + base address "
                                                            "is bigger then 1024 ! Corrected !"}
                                 : std::vector<std::string>{});
  for (const forms::Box& box : boxes.boxes()) EXPECT_EQ(box.title, "KelvoTest");

  w.BStart->click();
  runToEnd();
  // The run must follow the corrected range, not the one picked. The start entry counts from 0,
  // hence the + 1.
  EXPECT_EQ(channels(), passesOver(c.start + 1, c.endChannel));
}

// The cases lie on both sides of the limit: 769 with 256 channels ends exactly at 1024 and stays
// as it is, while 1024 channels from 1024 are cut down to one.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeChecks,
    ::testing::Values(RangeCheck{"StartThenChannels", 999, 255, true, 24, 1024, true},
                      RangeCheck{"ChannelsThenStart", 999, 255, false, 24, 1024, true},
                      RangeCheck{"EndingAtTheLast", 768, 255, true, 255, 1024, false},
                      RangeCheck{"LastChannelAlone", 1023, 0, true, 0, 1024, false},
                      RangeCheck{"AllFromTheLast", 1023, 1023, true, 0, 1024, true}),
    [](const ::testing::TestParamInfo<RangeCheck>& info) { return info.param.name; });

// The defaults every activation sets.
void expectDefaults(const KelvoTestPerformance& w) {
  // The texts and the fields are checked separately, because a list could show its default while
  // the test still ran with the old setting.
  EXPECT_EQ(w.CStart->text(), "1");
  EXPECT_EQ(w.CChannels->text(), "256");
  EXPECT_EQ(w.CPause->text(), "5");
  EXPECT_EQ(w.CDauer->text(), "1");
  EXPECT_EQ(w.CUser->text(), "every command");
  EXPECT_EQ(w.startChannel, 1);
  EXPECT_EQ(w.endChannel, 256);
  EXPECT_EQ(w.pauseMs, 5);
  EXPECT_EQ(w.stime.interval(), 5);
  EXPECT_EQ(w.cycleCount, 1);
  // One cycle of 256 channels, less one.
  EXPECT_EQ(w.commandLimit, 255);
  EXPECT_EQ(w.interactionMode, 0);
}

TEST_F(PerformanceTest, ComingBackFromAnotherWindowOfThePlugInStopsAndReappliesTheDefaults) {
  // The first showing already has the defaults; the picks below move all five lists away from
  // them, so the check at the end cannot pass by chance.
  expectDefaults(w);
  w.CStart->setListIndex(9);
  w.CChannels->setListIndex(2);
  w.CPause->setListIndex(0);
  w.CDauer->setListIndex(KelvoTestPerformance::noEndEntry);
  w.CUser->setListIndex(2);
  w.BStart->click();
  step(2);

  KelvoTestOthers& others = theWindow<KelvoTestOthers>();
  others.show();
  settle();
  w.window()->activateWindow();
  // Lets the event loop deliver the activation, which is what stops the test and sets the
  // defaults.
  settle();
  others.unload();

  expectIdle();
  expectDefaults(w);
  EXPECT_EQ(channels(), (std::vector<std::int32_t>{10, 11}));
}

// Close hides the window but leaves it loaded, so the picked duration is still there afterwards.
// The title bar's close, tested next, unloads it and loses the picks.
TEST_F(PerformanceTest, CloseStopsARunningTestThenHidesKeepingTheLists) {
  w.CDauer->setListIndex(KelvoTestPerformance::noEndEntry);
  w.BStart->click();
  step();
  w.BClose->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.isLoaded());
  expectIdle();
  EXPECT_EQ(w.CDauer->listIndex(), KelvoTestPerformance::noEndEntry);
  EXPECT_EQ(w.CStart->count(), 1024);
}

TEST_F(PerformanceTest, TheTitleBarsCloseStopsARunningTestAndTheWindowOpensAfresh) {
  w.CDauer->setListIndex(KelvoTestPerformance::noEndEntry);
  w.CStart->setListIndex(9);
  w.BStart->click();
  step();
  w.window()->close();
  settle();
  EXPECT_FALSE(w.isLoaded());
  // expectIdle() is not used here because it also reads the buttons; those are checked once the
  // window is shown again.
  EXPECT_EQ(w.testRunning, 0);
  EXPECT_FALSE(w.stime.enabled());

  w.show();
  expectDefaults(w);
  EXPECT_TRUE(w.BStart->isEnabled());
  EXPECT_FALSE(w.BStop->isEnabled());
  // The single write from before the close: opening the window again does not resume the test.
  EXPECT_EQ(writes.size(), 1u);
}

}  // namespace
}  // namespace kelvo::testing
