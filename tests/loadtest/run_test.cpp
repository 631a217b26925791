// A test run tick by tick: what it writes, when it asks for the user
// interaction, how it ends and how a failing host stops it.

#include <cstdint>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPushButton>

#include "tests/loadtest/performance_fixture.h"

namespace kelvo::testing {
namespace {

// Runs on the defaults alone: start address 1, 256 channels, one cycle and an interaction for
// every command. A changed default shows up here as a different list of writes.
TEST_F(PerformanceTest, FirstShowingStartWritesChannels1To256OnceThenEnds) {
  w.BStart->click();
  EXPECT_FALSE(w.BStart->isEnabled());
  EXPECT_TRUE(w.BStop->isEnabled());
  EXPECT_EQ(w.stime.interval(), 5);
  // This returns because one cycle is finite; with "no end" picked, the loop would go on for ever.
  runToEnd();

  // Comparing the whole list also catches a write too many, a repeated channel or a wrong order.
  EXPECT_EQ(channels(), passesOver(1, 256));
  for (const Write& write : writes) {
    EXPECT_GE(write.value, 0);
    EXPECT_LE(write.value, 255);
    // The fixture clears the flag at each SetChannel, so a true flag means that a UserInteraction
    // came for this very write and not for an earlier one.
    EXPECT_TRUE(write.interaction) << "no UserInteraction before channel " << write.channel;
  }
  expectIdle();
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PerformanceTest, EachTickFetchesTheStreamAfreshAndPassesChannelAndValueByReference) {
  w.BStart->click();
  step();
  const std::vector<std::string> calls = host.calls();
  // An ASSERT, because the lines below index into the list and must not run on a shorter one.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "Helper.MyStream()");
  EXPECT_EQ(calls[1], "Stream.UserInteraction()");
  // The second MyStream call within the same tick shows that the stream fetched for
  // UserInteraction is not kept for SetChannel.
  EXPECT_EQ(calls[2], "Helper.MyStream()");
  // The value comes from the random generator, so the expected text takes it from the recorded
  // write. In the log text, & marks an argument passed by reference.
  EXPECT_EQ(calls[3],
            "Stream.SetChannel(&I4 1, &I4 " + std::to_string(writes.at(0).value) + ", BOOL False)");
}

// The host overwrites its channel argument with 100 during the first write. The next tick then
// writes 101, not 2, which shows that the window goes on from the variable the host was given.
TEST_F(PerformanceTest, TheChannelIsReadBackAfterTheHostsCall) {
  host.scriptCall("Stream.SetChannel", [this](com::Args& a) {
    writes.push_back({a[0].toI4(), a[1].toI4(), false});
    // The write is recorded before this check, so size 1 means the first call; the recorded
    // channel is still the 1 that was passed in.
    if (writes.size() == 1) a[0] = com::Variant(std::int32_t{100});
    return com::Variant();
  });
  w.BStart->click();
  step(2);
  EXPECT_EQ(channels(), (std::vector<std::int32_t>{1, 101}));
}

// Start address entry, channels entry, duration entry and what is written.
struct Range {
  // The first three fields are list indexes, not values: start 4 is channel 5, channels 2 is three
  // channels and duration 9 is "10".
  int start;
  int channels;
  int duration;
  std::vector<std::int32_t> written;
};

class FiniteRuns : public PerformanceTest, public ::testing::WithParamInterface<Range> {};

TEST_P(FiniteRuns, WriteEveryChannelOfTheRangeOncePerCycle) {
  const Range& r = GetParam();
  // The start is picked while the channel list still shows its default of 256. For start 1020 that
  // range passes 1024, so the window already corrects the channels to five here, and picking entry
  // 4 below changes nothing more. The message box this brings up is not checked in this test.
  w.CStart->setListIndex(r.start);
  w.CChannels->setListIndex(r.channels);
  w.CDauer->setListIndex(r.duration);
  w.BStart->click();
  runToEnd();
  EXPECT_EQ(channels(), r.written);
  expectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, FiniteRuns,
    ::testing::Values(Range{0, 9, 2, passesOver(1, 10, 3)},          // 3 cycles over 10 channels
                      Range{0, 0, 0, passesOver(1, 1)},              // one channel once
                      Range{4, 2, 9, passesOver(5, 7, 10)},          // "10": ten cycles
                      Range{1019, 4, 1, passesOver(1020, 1024, 2)},  // up to the last channel
                      Range{0, 1023, 0, passesOver(1, 1024)}));      // the whole universe

// Interaction mode entry, duration entry, ticks let run, and the writes
// that came with a UserInteraction before them.
struct Interaction {
  const char* name;
  int mode;
  int duration;
  int ticks;
  // Indexes into the writes, counted from 0.
  std::vector<int> interactions;
};

class InteractionModes : public PerformanceTest,
                         public ::testing::WithParamInterface<Interaction> {};

TEST_P(InteractionModes, CallUserInteractionOnTheirTicks) {
  const Interaction& c = GetParam();
  w.CChannels->setListIndex(2);  // 3 channels
  w.CDauer->setListIndex(c.duration);
  w.CUser->setListIndex(c.mode);
  w.BStart->click();
  step(c.ticks);
  // The finite cases have duration entry 1, two cycles over 3 channels, so their 6 ticks make all
  // 6 writes. The "no end" cases are still running after 7 ticks and need this click to become
  // idle. Qt ignores click() on a disabled button, so it does no harm after a test that has ended.
  w.BStop->click();

  // One tick makes one write. The loop below counts on it when it indexes writes by tick.
  ASSERT_EQ(static_cast<int>(writes.size()), c.ticks);
  std::vector<int> with;
  for (int i = 0; i < c.ticks; ++i)
    if (writes[i].interaction) with.push_back(i);
  EXPECT_EQ(with, c.interactions);
  expectIdle();
}

constexpr int noEnd = KelvoTestPerformance::noEndEntry;

// With 3 channels a cycle begins at writes 0, 3 and 6. The seventh tick of the "no end" cases
// therefore reaches a third cycle, and shows that "only on start" does not ask again there.
INSTANTIATE_TEST_SUITE_P(
    Modes, InteractionModes,
    ::testing::Values(Interaction{"EveryCommand", 0, 1, 6, {0, 1, 2, 3, 4, 5}},
                      Interaction{"EveryCommandNoEnd", 0, noEnd, 7, {0, 1, 2, 3, 4, 5, 6}},
                      Interaction{"EveryCycle", 1, 1, 6, {0, 3}},
                      Interaction{"EveryCycleNoEnd", 1, noEnd, 7, {0, 3, 6}},
                      Interaction{"OnlyOnStart", 2, 1, 6, {0}},
                      Interaction{"OnlyOnStartNoEnd", 2, noEnd, 7, {0}},
                      Interaction{"Never", 3, 1, 6, {}},
                      Interaction{"NeverNoEnd", 3, noEnd, 7, {}}),
    [](const ::testing::TestParamInfo<Interaction>& info) { return info.param.name; });

TEST_F(PerformanceTest, NoEndRunsUntilStoppedWithoutCounting) {
  w.CChannels->setListIndex(1);
  w.CDauer->setListIndex(noEnd);
  w.BStart->click();
  // Nine ticks over two channels are four full passes and the first channel of a fifth.
  step(9);
  EXPECT_EQ(w.testRunning, -1);
  // With "no end" the count stays at 0, so a run of any length cannot overflow it.
  EXPECT_EQ(w.commandCount, 0);
  std::vector<std::int32_t> expected = passesOver(1, 2, 4);
  expected.push_back(1);
  EXPECT_EQ(channels(), expected);
  w.BStop->click();
  expectIdle();
}

TEST_F(PerformanceTest, AStartAfterAnEndedTestBeginsAfresh) {
  w.CChannels->setListIndex(2);
  w.BStart->click();
  runToEnd();
  w.BStart->click();
  runToEnd();
  // The writes of both runs are in one list. A second run that went on where the first ended would
  // not begin at channel 1 again.
  EXPECT_EQ(channels(), passesOver(1, 3, 2));
}

// On the system's clock: no pause between ticks but the event loop's, and
// a click that arrives during a tick is handled before the next one.
TEST_F(PerformanceTest, PauseZeroTicksAsTheLoopRunsWithClicksBetweenTicks) {
  // The clock must go before Start first enables the timer. From here on step() and runToEnd()
  // must not be called, as they use the clock that is gone.
  clock.reset();
  w.CPause->setListIndex(0);
  w.CDauer->setListIndex(noEnd);
  host.scriptCall("Stream.SetChannel", [this](com::Args& a) {
    writes.push_back({a[0].toI4(), a[1].toI4(), false});
    // The queued connection delivers the click from the event loop, after the running tick has
    // returned. Exactly 50 writes then show that it was handled before tick 51.
    if (writes.size() == 50)
      QMetaObject::invokeMethod(w.BStop.get(), &QPushButton::click, Qt::QueuedConnection);
    return com::Variant();
  });
  w.BStart->click();
  // The limit on passes turns a Stop that never arrives into a failed check instead of a hanging
  // test.
  for (int pass = 0; pass < 100000 && w.testRunning != 0; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(writes.size(), 50u);
  expectIdle();
}

// The host member that fails during a tick.
class FailingHost : public PerformanceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingHost, StopsTheTestThenShowsTheErrorOnce) {
  w.CDauer->setListIndex(noEnd);
  w.BStart->click();
  step(2);
  // The member goes on failing after the first error, so a test that kept ticking would show a
  // second box.
  host.log().failMember("Stream", GetParam(), com::CallLog::always);
  // Taken after two good ticks; the failing tick must not add a write, whichever of the two
  // members fails.
  const std::size_t written = writes.size();
  step(3);

  EXPECT_EQ(boxTexts(boxes),
            std::vector<std::string>{"Host error in Stream." + std::string(GetParam())});
  expectIdle();
  EXPECT_EQ(writes.size(), written);
  // With the log emptied, any call from a timer still running would be seen below.
  host.clearCalls();
  step(3);
  EXPECT_TRUE(host.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Members, FailingHost, ::testing::Values("UserInteraction", "SetChannel"));

}  // namespace
}  // namespace kelvo::testing
