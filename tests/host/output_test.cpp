// The output rules as a plug-in meets them through its stream: values count
// only while the plug-in is the active tool, the output takes the highest
// of desk, submasters and the active stream, and bad numbers fail.

#include <array>
#include <string>
#include <vector>

#include "host/dmx/console_input.h"
#include "platform/com/late_bound.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using com::Variant;

// The tests drive the host from two sides: plug-in actions go late-bound, by member name, through
// the stream or helper object, while desk, submaster and master moves are made on the host
// directly. Results are read back from the host's mixed output. Where a test needs the desk and an
// active stream together, it moves the desk first, because a desk touch ends the active tool.
class OutputTest : public HostFixture {};

TEST_F(OutputTest, StreamKeepsWritesButOutputsThemOnlyWhileItsPluginIsTheActiveTool) {
  const auto plugin = addPlugin("A");
  com::call(stream(plugin), "SetChannel", std::int16_t{5}, std::int16_t{200}, true);
  EXPECT_EQ(com::call(stream(plugin), "GetChannel", std::int16_t{5}).toI4(), 200);
  EXPECT_EQ(host.output().value(5), 0);

  com::call(stream(plugin), "UserInteraction");
  EXPECT_EQ(host.output().value(5), 200);
  EXPECT_EQ(com::call(Variant(plugin->helper), "ChannelGetValue", std::int16_t{5}).toI4(), 200);

  host.desk(6, 10);  // a touch of the desk takes the active tool away
  // Nothing else holds channel 5, so it drops to 0 although the touch was on channel 6.
  EXPECT_EQ(host.output().value(5), 0);
  EXPECT_EQ(com::call(stream(plugin), "GetChannel", std::int16_t{5}).toI4(), 200);
}

// B's 90 is higher than A's 50 on the same channel, so reading 50 while A is active shows that an
// inactive stream is left out of the highest-value mix altogether.
TEST_F(OutputTest, OnlyTheLatestPluginToClaimUserInteractionOutputs) {
  const auto a = addPlugin("A");
  const auto b = addPlugin("B");
  com::call(stream(a), "SetChannel", std::int32_t{1}, std::int32_t{50}, false);
  com::call(stream(b), "SetChannel", std::int32_t{1}, std::int32_t{90}, false);
  com::call(stream(a), "UserInteraction");
  EXPECT_EQ(host.output().value(1), 50);
  com::call(stream(b), "UserInteraction");
  EXPECT_EQ(host.output().value(1), 90);
}

TEST_F(OutputTest, MixesHighestFirstAndResetReleasesTheStreamsChannel) {
  const auto plugin = addPlugin("A");
  host.desk(1, 120);
  host.desk(2, 120);
  com::call(stream(plugin), "UserInteraction");
  com::call(stream(plugin), "SetChannel", std::int16_t{1}, std::int16_t{80}, true);
  com::call(stream(plugin), "SetChannel", std::int16_t{2}, std::int16_t{250}, true);
  // Channel 1 has desk 120 against stream 80, channel 2 desk 120 against stream 250: the higher
  // one wins whichever source it comes from.
  EXPECT_EQ(host.output().value(1), 120);
  EXPECT_EQ(host.output().value(2), 250);

  com::call(stream(plugin), "ResetChannel", std::int16_t{2});
  // The reset gives the channel back to the desk's 120; it does not write a 0. Channel 1 is then
  // the one channel the stream still uses.
  EXPECT_EQ(host.output().value(2), 120);
  EXPECT_EQ(com::get(stream(plugin), "UsedChannels").toI4(), 1);

  // Submaster 1 holds the rig's first device (a dimmer on channel 1).
  host.moveSubmaster(1, 200);
  EXPECT_EQ(host.output().value(1), 200);
}

TEST_F(OutputTest, BlackoutDarkensTheOutputAndFreezeHoldsIt) {
  host.desk(3, 100);
  host.setFreeze(true);
  host.desk(3, 10);
  // The desk is already at 10 here, but the frozen output keeps 100. Blackout still cuts through
  // the freeze, and the held-back 10 shows once both are off.
  EXPECT_EQ(host.output().value(3), 100);
  host.setBlackout(true);
  EXPECT_EQ(host.output().value(3), 0);
  host.setBlackout(false);
  host.setFreeze(false);
  EXPECT_EQ(host.output().value(3), 10);
}

TEST_F(OutputTest, MasterScalesTheWholeMix) {
  const auto plugin = addPlugin("A");
  host.desk(3, 200);
  com::call(stream(plugin), "UserInteraction");
  com::call(stream(plugin), "SetChannel", std::int16_t{4}, std::int16_t{255}, false);
  host.setMaster(128);
  // 200 * 128 / 255 is 100.4, read as 100; the stream's 255 on channel 4 becomes 128. Desk and
  // stream levels are scaled alike, and the levels themselves survive a master of 0.
  EXPECT_EQ(host.output().value(3), 100);
  EXPECT_EQ(host.output().value(4), 128);
  host.setMaster(0);
  EXPECT_EQ(host.output().value(4), 0);
  host.setMaster(255);
  EXPECT_EQ(host.output().value(4), 255);
}

// A console's frame where its channel 5 meets the desk's fader, as each
// merge takes it: the desk, the output and the active tool after each step.
TEST_F(OutputTest, ConsoleMeetsTheDeskAsLatestOrHighestTakesPrecedence) {
  const auto plugin = addPlugin("A");
  struct Step {
    const char* what;
    bool console;  // else the user's touch of the desk
    // The level this step sends; the two fields after it are what the desk and the output must
    // read afterwards.
    int value;
    int desk;
    int output;
  };
  const struct {
    DmxMerge merge;
    std::vector<Step> steps;
    // Under latest, a console frame moves the desk and so ends the active tool as a user's touch
    // does; under highest, the desk stays put and the tool remains.
    bool keepsTheActiveTool;
  } cases[] = {
      {DmxMerge::latest,
       {{"fader", false, 100, 100, 100},
        {"console below", true, 50, 50, 50},
        {"console above", true, 200, 200, 200},
        {"fader after", false, 120, 120, 120},
        {"console out", true, 0, 0, 0}},
       false},
      {DmxMerge::highest,
       {{"fader", false, 100, 100, 100},
        {"console below", true, 50, 100, 100},
        {"console above", true, 200, 100, 200},
        {"fader below the console", false, 120, 120, 200},
        {"console out", true, 0, 120, 120}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(mergeName(c.merge));
    // Both cases share one host, so the desk and the console levels of the previous case are
    // cleared first.
    host.desk(5, 0);
    host.state().output.clearConsole();
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.what);
      // Claimed again before each step, as an earlier step may have ended it. The stream holds no
      // values, so it never affects the expected output.
      com::call(stream(plugin), "UserInteraction");
      std::vector<std::string> problems;
      if (step.console) {
        moveDeskFromConsole(host, c.merge, {{5, step.value}},
                            [&](const std::string& p) { problems.push_back(p); });
        EXPECT_EQ(host.output().activeStream().has_value(), c.keepsTheActiveTool);
      } else {
        host.desk(5, step.value);
      }
      EXPECT_TRUE(problems.empty());
      EXPECT_EQ(host.output().desk(5), step.desk);
      EXPECT_EQ(host.output().value(5), step.output);
    }
  }
}

// What the output grid shows of a channel: who wins it and every level.
TEST_F(OutputTest, WinnerAndLevelsShowEverySourceOfAChannel) {
  using Source = ChannelOutput::Source;
  const auto plugin = addPlugin("A");
  EXPECT_EQ(host.output().winner(1), Source::None);
  host.desk(1, 40);
  EXPECT_EQ(host.output().winner(1), Source::Desk);
  host.state().output.setConsole(1, 60);
  EXPECT_EQ(host.output().winner(1), Source::Console);
  host.moveSubmaster(1, 90);  // submaster 1 holds the first dimmer, channel 1
  EXPECT_EQ(host.output().winner(1), Source::Submaster);
  com::call(stream(plugin), "UserInteraction");
  com::call(stream(plugin), "SetChannel", std::int16_t{1}, std::int16_t{250}, false);
  EXPECT_EQ(host.output().winner(1), Source::Stream);

  const ChannelOutput::Levels levels = host.output().levels(1);
  EXPECT_EQ(levels.desk, 40);
  EXPECT_EQ(levels.console, 60);
  EXPECT_EQ(levels.submasters[0], 90);
  // A submaster's level is optional: empty means it does not hold the channel, which differs from
  // holding it at 0.
  EXPECT_FALSE(levels.submasters[1]) << "submaster 2 does not hold channel 1";
  EXPECT_EQ(levels.activeStream, 1);
  EXPECT_EQ(levels.stream, 250);
}

// The grid reads the whole universe at once; it must see what value() and
// winner() say of each channel, in every mode of the output.
TEST_F(OutputTest, PictureOfTheUniverseAgreesWithEachChannelsValueAndWinner) {
  const auto plugin = addPlugin("A");
  // The ranges overlap on purpose. Channel 30 has desk 90, console 100 and stream 60; channel 50
  // has console and stream tied at 100, where both readings must name the same winner.
  for (int c = 1; c <= 40; ++c) host.desk(c, c * 3);
  for (int c = 20; c <= 70; c += 2) host.state().output.setConsole(c, 100);
  host.moveSubmaster(1, 100);
  host.flash(2, true);
  com::call(stream(plugin), "UserInteraction");
  for (int c = 30; c <= 60; ++c) {
    com::call(stream(plugin), "SetChannel", std::int32_t{c}, std::int32_t{c * 2}, false);
  }
  const auto agree = [this](const char* mode) {
    SCOPED_TRACE(mode);
    ChannelOutput::Picture picture;
    host.output().picture(picture);
    for (int c = 1; c <= ChannelOutput::channelCount; ++c) {
      // Channels count from 1, the picture's arrays from 0.
      const auto i = static_cast<std::size_t>(c - 1);
      ASSERT_EQ(picture.values[i], host.output().value(c)) << "channel " << c;
      ASSERT_EQ(picture.sources[i], host.output().winner(c)) << "channel " << c;
    }
  };
  agree("mixed");
  host.setMaster(77);
  agree("master at 77");
  host.setFreeze(true);
  // Moves the live mix away from the held one, so a picture that ignored the freeze would disagree
  // with value().
  host.desk(5, 255);
  agree("frozen");
  host.setBlackout(true);
  agree("blackout");
}

TEST_F(OutputTest, EveryChangeIsNotifiedToEachPartyAndStreamsCountTheirWrites) {
  const auto plugin = addPlugin("A");
  ChannelOutput& output = host.state().output;
  // More parties than the windows and the DMX output of one host make.
  std::array<int, 6> told{};
  std::vector<int> order;
  for (int& count : told) {
    // The counter's address is the party's key: setting the same key again replaces its callback,
    // and an empty callback removes it.
    output.setChangeNotification(&count, [&count, &told, &order] {
      ++count;
      order.push_back(static_cast<int>(&count - told.data()));
    });
  }
  // The plug-in never claims user interaction, yet each of these five writes notifies the parties.
  for (int c = 1; c <= 5; ++c) {
    com::call(stream(plugin), "SetChannel", std::int32_t{c}, std::int32_t{c * 10}, false);
  }
  order.clear();
  host.setBlackout(true);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}))
      << "each party told once a change, in the order they came";
  // A party set again is told once; one removed no longer, the rest still.
  output.setChangeNotification(&told[1], [&told] { told[1] += 100; });
  output.setChangeNotification(&told[0], {});
  host.setMaster(10);
  // Five writes and the blackout make 6 for everyone. The master then adds 100 to party 1 through
  // its new callback, nothing to the removed party 0, and 1 to the rest.
  EXPECT_EQ(told, (std::array<int, 6>{6, 106, 7, 7, 7, 7}));
  // One that comes back is told again, after those already there.
  order.clear();
  output.setChangeNotification(&told[0], [&told, &order] {
    ++told[0];
    order.push_back(0);
  });
  host.setMaster(20);
  EXPECT_EQ(told[0], 7);
  // Party 1 is still told, but its replacement callback does not record the order.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 5, 0}));
  const auto stats = host.output().streamStats(host.plugins().at(0)->number());
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->writes, 5u);
  EXPECT_EQ(stats->lastChannel, 5);
  EXPECT_EQ(stats->lastValue, 50);
  // The callbacks refer to locals of this test, while the host belongs to the fixture and outlives
  // them, so they must be removed before the test returns.
  for (int& count : told) output.setChangeNotification(&count, {});
}

// One refused write and the exact error description it must give.
struct BadWrite {
  std::int32_t channel, value;
  const char* says;
};

class BadWriteTest : public OutputTest, public ::testing::WithParamInterface<BadWrite> {};

TEST_P(BadWriteTest, FailsWithAHostErrorThatSaysWhatWasWrong) {
  const auto plugin = addPlugin("A");
  try {
    com::call(stream(plugin), "SetChannel", GetParam().channel, GetParam().value, true);
    FAIL() << "the write was accepted";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), com::codes::hostError);
    EXPECT_EQ(std::string(e.description()), GetParam().says);
  }
  // A refused write leaves no trace: even with a valid channel and a bad value, the stream does
  // not count the channel as used.
  EXPECT_EQ(com::get(stream(plugin), "UsedChannels").toI4(), 0);
}

// Each row steps just past one bound and keeps the other argument valid, so the message can come
// from that bound alone.
INSTANTIATE_TEST_SUITE_P(OutOfRange, BadWriteTest,
                         ::testing::Values(BadWrite{0, 1, "channel 0 is outside 1..1024"},
                                           BadWrite{1025, 1, "channel 1025 is outside 1..1024"},
                                           BadWrite{1, -1, "value -1 is outside 0..255"},
                                           BadWrite{1, 256, "value 256 is outside 0..255"}));

// The lower bound is tried through the stream and the upper one through the helper, as both offer
// channel reads.
TEST_F(OutputTest, ChannelReadsOutsideTheUniverseFailToo) {
  const auto plugin = addPlugin("A");
  EXPECT_THROW(com::call(stream(plugin), "GetChannel", std::int16_t{0}), com::Error);
  EXPECT_THROW(com::call(Variant(plugin->helper), "ChannelGetValue", std::int16_t{1025}),
               com::Error);
}

}  // namespace
}  // namespace kelvo::host::testing
