/*
 * Gives each test built on it the same starting point and puts everything back afterwards. The
 * shared state is reset before the windows are unloaded on the way in, but after them on the way
 * out, so the final unloading still runs on whatever state the test left behind.
 */
#pragma once

// Every window of the plug-in unloaded, the shared state zeroed and message
// boxes recorded.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/windows.h"
#include "devices/KelvoDevices.h"
#include "devices/KelvoTestMixer.h"
#include "loadtest/KelvoTestPerformance.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/forms/message_box.h"
#include "tests/support/box_texts.h"
#include "tests/support/shared_state_reset.h"
#include "tests/support/window_states.h"
#include "tool/KelvoTestMain.h"
#include "tool/KelvoTestOthers.h"
#include "tool/KelvoTestProject.h"

namespace kelvo::testing {

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    unloadAll();
  }
  void TearDown() override {
    unloadAll();
    resetSharedState();
  }

  static void unloadAll() {
    theWindow<KelvoTestMain>().unload();
    theWindow<KelvoTestProject>().unload();
    theWindow<KelvoTestOthers>().unload();
    theWindow<KelvoTestMessages>().unload();
    theWindow<KelvoDevices>().unload();
    theWindow<KelvoTestMixer>().unload();
    theWindow<KelvoTestPerformance>().unload();
    destroyClosedWindows();
  }

  // Has to stay ahead of the next two members: both bind to it, and members are initialised in
  // declaration order. All three refer to one object.
  KelvoTestMain& tool = theWindow<KelvoTestMain>();
  IExternalWindow& external = tool;
  IKelvoTool& hooks = tool;
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
