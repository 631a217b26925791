// The message bus: a message goes to every loaded plug-in that subscribed
// to its code, the sender included, and to no other.

#include "platform/com/late_bound.h"
#include "tests/host/host_fixture.h"

namespace kelvo::host::testing {
namespace {

using Message = std::array<std::int32_t, 3>;

class BusTest : public HostFixture {};

TEST_F(BusTest, SentMessageReachesEverySubscribedPluginIncludingTheSender) {
  const auto sender = addPlugin("Sender", {9, 14});
  const auto listener = addPlugin("Listener", {9});
  const auto deaf = addPlugin("Deaf", {14});

  com::call(com::get(com::Variant(sender->helper), "Messages"), "Send", std::int32_t{9},
            std::int16_t{2}, std::int16_t{0});

  EXPECT_EQ(sender->received, (std::vector<Message>{{9, 2, 0}}));
  EXPECT_EQ(listener->received, (std::vector<Message>{{9, 2, 0}}));
  EXPECT_TRUE(deaf->received.empty());
}

TEST_F(BusTest, APluginThatFailsAMessageIsReportedAndTheOthersStillGetIt) {
  const auto failing = addPlugin("Failing", {14});
  failing->onMessage = [](std::int32_t) { throw com::Error(com::codes::fail, "broken"); };
  const auto healthy = addPlugin("Healthy", {14});

  host.setBlackout(true);

  EXPECT_EQ(healthy->received, (std::vector<Message>{{14, 1, 0}}));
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
  EXPECT_EQ(
      plugin->received,
      (std::vector<Message>{
          {3, 7, 99}, {8, 2, 255}, {31, 2, 0}, {35, 1, 0}, {23, 1, 3}, {22, 2, 0}, {21, 2, 0}}));
}

}  // namespace
}  // namespace kelvo::host::testing
