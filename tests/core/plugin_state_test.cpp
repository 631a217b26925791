// The plug-in object against the module's shared state, linked into the
// test program: what Init keeps and clears, what MessageHandle leaves alone,
// and that module information leaves no object behind.

#include <gtest/gtest.h>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "module/clsKelvoPlugIn.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/com/collection.h"
#include "platform/forms/message_box.h"
#include "tests/core/bare_module_info.h"
#include "tests/core/refs_of.h"
#include "tests/support/recording_host.h"
#include "tests/support/shared_state_reset.h"

namespace kelvo::testing {
namespace {

// The module's state is one per program and outlives each plug-in object, so it is reset on both
// sides of a test; otherwise a helper, filter or running monitor would carry over into the next
// one.
class PluginStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSharedState(); }
  void TearDown() override { resetSharedState(); }

  // The helper is taken by value and that copy ends with the call, so reference counts read
  // afterwards show just the test's pointer and what the shared state keeps.
  std::int16_t init(com::Ptr<com::IDispatch> helper) {
    std::string title = "Lumivar", file = "KelvoTest.so";
    return plugin->Init(title, file, helper);
  }

  // Sets the same seven flags that anyFlag reads. A new filter belongs in both, or the tests would
  // not notice it.
  static void setEveryFlag(KelvoTestCode& c) {
    for (com::Bool16* flag : {&c.showBeat, &c.showItem, &c.showChannel, &c.showDmxIn, &c.showMaster,
                              &c.showSubmaster, &c.showRest})
      *flag = -1;
  }
  static bool anyFlag(const KelvoTestCode& c) {
    return c.showBeat || c.showItem || c.showChannel || c.showDmxIn || c.showMaster ||
           c.showSubmaster || c.showRest;
  }

  com::Ptr<clsKelvoPlugIn> plugin = com::make<clsKelvoPlugIn>();
  forms::BoxRecorder boxes;
};

TEST_F(PluginStateTest, InitKeepsTheHelperAsGivenAndReleasesTheOneBefore) {
  // Any IDispatch object will do as a helper here, since only its identity and reference count are
  // looked at.
  const com::Ptr<com::IDispatch> first(com::make<com::Collection>().get());
  const com::Ptr<com::IDispatch> second(com::make<com::Collection>().get());

  init(first);
  EXPECT_EQ(code().pluginHelper.kind(), com::Variant::Kind::Object);
  EXPECT_EQ(code().pluginHelper.toObject().get(), static_cast<com::Unknown*>(first.get()));
  // One reference is the test's, the other the shared state's. After the second Init it falls back
  // to 1.
  EXPECT_EQ(refsOf(first.get()), 2u);

  init(second);
  EXPECT_EQ(code().pluginHelper.toObject().get(), static_cast<com::Unknown*>(second.get()));
  EXPECT_EQ(refsOf(first.get()), 1u);
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(PluginStateTest, InitClearsTheFiltersAndLeavesTheMonitorAsItIs) {
  // Both monitor states are tried, and the flags are set anew in each pass so that the clearing
  // shows. The null helper does not keep Init from answering True.
  for (const std::int16_t running : {std::int16_t{0}, std::int16_t{-1}}) {
    code().monitorRunning = running;
    setEveryFlag(code());
    EXPECT_EQ(init(com::Ptr<com::IDispatch>()), -1);
    EXPECT_FALSE(anyFlag(code())) << running;
    EXPECT_EQ(code().monitorRunning, running);
  }
  EXPECT_EQ(boxes.boxes(), (std::vector<forms::Box>(2, {"KelvoTest", "Plugin init"})));
}

TEST_F(PluginStateTest, TermShowsItsBoxAndReleasesNothing) {
  RecordingHost host;
  init(host.helper());
  code().monitorRunning = -1;
  // Must follow init, which clears the filters.
  setEveryFlag(code());

  EXPECT_EQ(plugin->Term(), -1);
  EXPECT_EQ(boxes.boxes().back(), (forms::Box{"KelvoTest", "Plugin terminated"}));
  EXPECT_EQ(code().pluginHelper.toObject().get(), static_cast<com::Unknown*>(host.helper().get()));
  EXPECT_EQ(code().monitorRunning, -1);
  EXPECT_TRUE(anyFlag(code()));
}

TEST_F(PluginStateTest, MessagesWhileTheMonitorIsStoppedReachNothing) {
  RecordingHost host;
  KelvoTestMessages& monitor = theWindow<KelvoTestMessages>();
  monitor.show();
  // With every filter on, the stopped monitor is the one thing left to hold the messages back. The
  // codes tried include subscribed ones as well as 0, 99 and -1, which are not subscribed.
  setEveryFlag(code());

  for (std::int32_t msg : {9, 15, 3, 14, 17, 31, 0, 99, -1}) {
    std::int32_t arg1 = 1, arg2 = 1;
    EXPECT_EQ(plugin->MessageHandle(msg, arg1, arg2), 0) << msg;
  }
  EXPECT_EQ(monitor.capture->count(), 0);
  EXPECT_TRUE(host.calls().empty());

  // The same message once the monitor runs.
  code().monitorRunning = -1;
  std::int32_t msg = 9, arg1 = 1, arg2 = 1;
  EXPECT_EQ(plugin->MessageHandle(msg, arg1, arg2), 0);
  // Shows that the empty list above was due to the stopped monitor and not to the window or the
  // filters.
  EXPECT_EQ(monitor.capture->count(), 1);
  monitor.unload();
}

TEST_F(PluginStateTest, ManyModuleInformationReadsLeaveNoObjectBehind) {
  BareModuleInfoClass hostClass;
  // Taken once the plug-in exists, so it is part of both counts. One object left per read would
  // show as a difference of 100000.
  const long before = com::moduleCount().objects();
  for (int i = 0; i < 100000; ++i) {
    com::Ptr<HostModuleInfo> info = plugin->ModuleInfo();
    ASSERT_EQ(info->SubscribedMessages()->count(), 21);
  }
  EXPECT_EQ(com::moduleCount().objects(), before);
  EXPECT_EQ(com::moduleCount().locks(), 0);
}

}  // namespace
}  // namespace kelvo::testing
