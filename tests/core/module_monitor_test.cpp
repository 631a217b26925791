// Host messages reach the loaded module's monitor only while it runs, with
// the filters it has; the monitor is started as a user starts it, from the
// tool window the module information hands out.

#include <QPushButton>

#include "platform/forms/capture_list.h"
#include "tests/core/plugin_fixture.h"
#include "tests/core/shown_window.h"
#include "tests/support/click.h"

namespace kelvo::testing {
namespace {

class ModuleMonitorTest : public LoadedPluginTest {
 protected:
  void SetUp() override {
    init(*plugin);
    const com::Ptr<HostModuleInfo> info = com::require<IKelvoModule>(plugin)->ModuleInfo();
    tool = com::require<IExternalWindow>(host.moduleInfos()[0]->value("ToolWindow").toObject());
    tool->loadWindow();
    tool->showWindow();
    kelvo::testing::click(control<QPushButton>(shownWindow("KelvoTestMain"), "kelvo_messages"));
    monitor = shownWindow("KelvoTestMessages");
    ASSERT_NE(monitor, nullptr);
    capture = control<forms::CaptureList>(monitor, "capture");
    ASSERT_NE(capture, nullptr);
    host.clearCalls();
  }
  void TearDown() override {
    if (monitor) monitor->close();
    tool->unloadWindow();
  }

  void click(const char* name) { kelvo::testing::click(control<QWidget>(monitor, name)); }

  std::int32_t message(std::int32_t msg, std::int32_t arg1, std::int32_t arg2) {
    return plugin->MessageHandle(msg, arg1, arg2);
  }

  com::Ptr<IKelvoPlugin> plugin = createPlugin();
  com::Ptr<IExternalWindow> tool;
  QWidget* monitor = nullptr;
  forms::CaptureList* capture = nullptr;
};

TEST_F(ModuleMonitorTest, MessagesReachTheMonitorOnlyWhileItRuns) {
  click("beat");
  EXPECT_EQ(message(9, 1, 0), 0);
  EXPECT_EQ(capture->count(), 0);

  click("start");
  EXPECT_EQ(message(9, 1, 0), 0);
  ASSERT_EQ(capture->count(), 1);
  EXPECT_EQ(capture->line(0), "MSG_Beat_Detected-> SoundAnalyser");
  // The second value reaches the monitor unchanged.
  EXPECT_EQ(message(9, 2, 0), 0);
  EXPECT_EQ(capture->line(0), "MSG_Beat_Detected-> BeatTool");
  // A subscribed code the monitor has no text for is answered all the same.
  EXPECT_EQ(message(17, 5, 6), 0);
  EXPECT_EQ(capture->count(), 2);

  click("exit");
  EXPECT_EQ(message(9, 1, 0), 0);
  EXPECT_EQ(capture->count(), 2);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(ModuleMonitorTest, InitWhileRunningClearsTheFiltersButNotTheMonitor) {
  click("beat");
  click("start");
  init(*plugin);

  EXPECT_EQ(control<QPushButton>(monitor, "start")->text(), "Stop");
  message(9, 1, 0);
  EXPECT_EQ(capture->count(), 0);
  // A filter click while running takes the box's tick again.
  click("beat");
  click("beat");
  message(9, 1, 0);
  EXPECT_EQ(capture->count(), 1);
}

}  // namespace
}  // namespace kelvo::testing
