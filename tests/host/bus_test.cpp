// The message bus: a message goes to every loaded plug-in that subscribed
// to its code, the sender included, and to no other.

#include <functional>

#include "platform/com/late_bound.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using Message = std::array<std::int32_t, 3>;

class BusTest : public HostFixture {};

// The list given to addPlugin holds the codes a plug-in subscribes to. Code 9 is in the lists of
// Sender and Listener but not in Deaf's {14}, so Deaf must stay empty.
TEST_F(BusTest, SentMessageReachesEverySubscribedPluginIncludingTheSender) {
  const auto sender = addPlugin("Sender", {9, 14});
  const auto listener = addPlugin("Listener", {9});
  const auto deaf = addPlugin("Deaf", {14});

  // Send is looked up by name at run time, on the Messages object of the sender's own helper, as a
  // plug-in would reach it. The arguments differ in width (one 32-bit, two 16-bit), yet arrive as
  // the plain triple {9, 2, 0}.
  com::call(com::get(com::Variant(sender->helper), "Messages"), "Send", std::int32_t{9},
            std::int16_t{2}, std::int16_t{0});

  EXPECT_EQ(sender->received, (std::vector<Message>{{9, 2, 0}}));
  EXPECT_EQ(listener->received, (std::vector<Message>{{9, 2, 0}}));
  EXPECT_TRUE(deaf->received.empty());
}

TEST_F(BusTest, APluginThatFailsAMessageIsReportedAndTheOthersStillGetIt) {
  const auto failing = addPlugin("Failing", {14});
  // The throw happens inside the plug-in's own handler, so the host has to catch it for
  // setBlackout below to return and for Healthy to be served.
  failing->onMessage = [](std::int32_t) { throw com::Error(com::codes::fail, "broken"); };
  const auto healthy = addPlugin("Healthy", {14});

  host.setBlackout(true);

  EXPECT_EQ(healthy->received, (std::vector<Message>{{14, 1, 0}}));
  // Asserted, since the next check reads problems[0].
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Failing: MessageHandle(14, 1, 0) failed: broken"), std::string::npos)
      << problems[0];
}

TEST_F(BusTest, HostActionsRaiseTheirMessages) {
  const auto plugin = addPlugin("A", {3, 8, 21, 22, 23, 31, 35});
  host.desk(7, 99);
  host.flash(2, true);
  host.setView(2);
  host.setFreeze(true);
  host.selectDevice(3);
  host.setProject("Show", "show");
  // The vectors compare in order, so this also fixes the sequence. A flash that is on arrives as
  // level 255, and setProject alone raises two messages, 22 before 21.
  EXPECT_EQ(
      plugin->received,
      (std::vector<Message>{
          {3, 7, 99}, {8, 2, 255}, {31, 2, 0}, {35, 1, 0}, {23, 1, 3}, {22, 2, 0}, {21, 2, 0}}));
}

// The desk's controls each raise their own message, with what was done as
// the arguments.
TEST_F(BusTest, DeskActionsRaiseTheirMessagesWithWhatWasDone) {
  struct Case {
    const char* action;
    std::function<void(Host&)> act;
    Message message;
  };
  const std::vector<Case> cases{
      {"beat from the sound analyser", [](Host& h) { h.beat(1, 120); }, {9, 1, 120}},
      {"beat from the beat tool", [](Host& h) { h.beat(2, 96); }, {9, 2, 96}},
      {"master", [](Host& h) { h.setMaster(200); }, {4, 1, 200}},
      {"submaster set", [](Host& h) { h.setSubmaster(3, 64); }, {6, 3, 64}},
      {"effect speed", [](Host& h) { h.setEffectSpeed(180, 2); }, {28, 180, 2}},
      {"sound-to-light on", [](Host& h) { h.setSoundToLight(true); }, {29, 1, 0}},
      {"sound-to-light off", [](Host& h) { h.setSoundToLight(false); }, {29, 0, 0}},
      {"scene list Go", [](Host& h) { h.sceneGo(); }, {30, 1, 1}},
  };
  // Every code in the table is subscribed to at once, so an action that also raised another case's
  // message would fail its comparison.
  const auto plugin = addPlugin("A", {4, 6, 9, 28, 29, 30});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Cleared for each case, so that the comparison sees exactly one message, the one this action
    // raised.
    plugin->received.clear();
    c.act(host);
    EXPECT_EQ(plugin->received, (std::vector<Message>{c.message}));
  }
  EXPECT_TRUE(problems.empty());
}

TEST_F(BusTest, SceneListGoRecallsEachSceneOntoTheDeskInTurnAndWrapsAround) {
  const auto plugin = addPlugin("A", {30});
  // Makes the plug-in's stream the active one first; otherwise the check below that Go leaves no
  // active stream would prove nothing.
  host.state().output.activate(host.plugins().at(0)->number());
  host.sceneGo();  // dimmers at half
  EXPECT_EQ(host.output().value(1), 128);
  EXPECT_FALSE(host.output().activeStream()) << "a Go is a touch of the desk";
  host.sceneGo();  // at full
  EXPECT_EQ(host.output().value(1), 255);
  host.sceneGo();  // dark
  EXPECT_EQ(host.output().value(1), 0);
  host.sceneGo();
  EXPECT_EQ(host.output().value(1), 128);
  // The last argument is the scene's number counted from 1: three scenes give 1, 2, 3, and the
  // fourth Go is back at 1.
  EXPECT_EQ(plugin->received,
            (std::vector<Message>{{30, 1, 1}, {30, 1, 2}, {30, 1, 3}, {30, 1, 1}}));
}

TEST_F(BusTest, BadDeskValuesFailWithoutAMessage) {
  const auto plugin = addPlugin("A", {4, 9, 28});
  // The values lie just past their limits: 0 below the lowest beat rate of 1, 256 above 255, 100
  // above 99.
  const std::vector<std::pair<std::function<void()>, std::string>> cases{
      {[this] { host.beat(0, 120); }, "beat source 0 is neither 1 (sound analyser) nor 2"},
      {[this] { host.beat(1, 0); }, "beats per minute 0 is outside 1..999"},
      {[this] { host.setMaster(256); }, "value 256 is outside 0..255"},
      {[this] { host.setEffectSpeed(10, 100); }, "effect 100 is outside 0..99"},
  };
  for (const auto& [act, says] : cases) {
    SCOPED_TRACE(says);
    try {
      act();
      // Does not end the test, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const com::Error& e) {
      EXPECT_NE(std::string(e.description()).find(says), std::string::npos) << e.description();
    }
  }
  EXPECT_TRUE(plugin->received.empty());
  // The refused 256 must leave the master at its full 255, neither wrapped nor changed.
  EXPECT_EQ(host.output().master(), 255);
}

}  // namespace
}  // namespace kelvo::host::testing
