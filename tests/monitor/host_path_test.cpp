// The monitor reached as the host reaches it: the plug-in created through the
// module's class factory, with the recording host's helper given to Init.

#include <cstdint>
#include <string>
#include <vector>

#include "core/host_api/plugin_interfaces.h"
#include "module/class_factory.h"
#include "platform/com/error.h"
#include "platform/com/object.h"
#include "tests/monitor/monitor_fixture.h"
#include "tests/support/recording_host.h"

namespace kelvo::testing {
namespace {

// Each test gets a plug-in made by the class factory and initialised with the recording host's
// helper, while the monitor window and its boxes come from the base fixture. Messages go in
// through handle, and what the plug-in asks of the host comes out in host.calls().
class ThroughTheModuleTest : public MonitorTest {
 protected:
  void SetUp() override {
    MonitorTest::SetUp();
    const auto factory = com::make<PluginFactory>();
    // adopt takes over the reference createInstance hands out, so the plug-in outlives the
    // factory, which goes at the end of SetUp.
    plugin = com::Ptr<IKelvoPlugin>::adopt(
        static_cast<IKelvoPlugin*>(factory->createInstance(IKelvoPlugin::iid)));
    std::string title = "Lumivar", file = "KelvoTest.so";
    com::Ptr<com::IDispatch> helper = host.helper();
    plugin->Init(title, file, helper);
    // Whatever Init called or showed is dropped, since the tests compare whole lists.
    host.clearCalls();
    boxes.clear();
  }

  std::int32_t handle(std::int32_t msg, std::int32_t arg1, std::int32_t arg2) {
    return plugin->MessageHandle(msg, arg1, arg2);
  }

  RecordingHost host;
  // Declared after host, so it is released first, while the host it was given still exists.
  com::Ptr<IKelvoPlugin> plugin;
};

const std::vector<std::string> beatCalls = {"Helper.MyStream()", "Stream.UserInteraction()",
                                            "Helper.Messages()", "Messages.Send(I4 9, I2 2, I2 0)"};

TEST_F(ThroughTheModuleTest, MessageHandleReachesTheListOnlyWhileRunning) {
  tickAll();
  EXPECT_EQ(handle(20, 0, 0), 0);
  click(w.start);
  EXPECT_EQ(handle(3, 12, -5), 0);
  EXPECT_EQ(handle(9, 1, 0), 0);
  // Message 17 adds no line even while running; 20 and 31 fall before the start and after the
  // stop.
  EXPECT_EQ(handle(17, 1, 1), 0);
  click(w.start);
  EXPECT_EQ(handle(31, 0, 0), 0);

  EXPECT_EQ(lines(), (std::vector<std::string>{"MSG_Beat_Detected-> SoundAnalyser",
                                               "Msg_Channel_Set, Channel: 12 , Value: -5"}));
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(ThroughTheModuleTest, TheBeatButtonSendsBeatToolThroughTheHost) {
  click(w.sendMessage);
  EXPECT_EQ(host.calls(), beatCalls);

  // A host that delivers the message back to its plug-ins: the monitor shows it.
  host.scriptCall("Messages.Send", [this](com::Args& a) {
    // Runs inside the button's own Send, so the plug-in is re-entered before that call returns.
    // Argument 2 shows as BeatTool, where 1 shows as SoundAnalyser.
    handle(a[0].toI4(), a[1].toI4(), a[2].toI4());
    return com::Variant();
  });
  click(w.beat);
  click(w.start);
  host.clearCalls();
  click(w.sendMessage);
  EXPECT_EQ(host.calls(), beatCalls);
  EXPECT_EQ(lines(), std::vector<std::string>{"MSG_Beat_Detected-> BeatTool"});
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ThroughTheModuleTest, AFailingHostCallIsShownAndChangesNothingElse) {
  struct Case {
    const char* object;
    const char* member;
    std::vector<std::string> calls;
  };
  // Each list ends with the failing call itself: when UserInteraction fails, two calls are logged
  // and Messages is not asked for.
  const std::vector<Case> cases = {
      {"Helper", "MyStream", {"Helper.MyStream()"}},
      {"Stream", "UserInteraction", {"Helper.MyStream()", "Stream.UserInteraction()"}},
      {"Helper",
       "Messages",
       {"Helper.MyStream()", "Stream.UserInteraction()", "Helper.Messages()"}},
      {"Messages", "Send", beatCalls},
  };
  click(w.rest);
  click(w.start);
  message(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.member);
    host.clearCalls();
    boxes.clear();
    // The failure must be used up by this one click: the second case needs MyStream, which failed
    // in the first, to succeed again.
    host.log().failMember(c.object, c.member, 1, com::Error(com::codes::hostError, "refused"));
    click(w.sendMessage);

    EXPECT_EQ(host.calls(), c.calls);
    EXPECT_EQ(boxes.boxes(), (std::vector<forms::Box>{{"KelvoTest", "refused"}}));
    // The line from message 20, taken before the loop, must outlast all four failures.
    EXPECT_EQ(lines(), std::vector<std::string>{"Modules Changed"});
    EXPECT_EQ(code().monitorRunning, -1);
    EXPECT_EQ(code().showRest, -1);
    EXPECT_EQ(w.start->text().toStdString(), "Stop");
  }
}

}  // namespace
}  // namespace kelvo::testing
