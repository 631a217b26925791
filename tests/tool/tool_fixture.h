#pragma once

// Every window of the plug-in unloaded, the shared state zeroed and message
// boxes recorded.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "devices/KelvoDevices.h"
#include "devices/KelvoTestMixer.h"
#include "loadtest/KelvoTestPerformance.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/forms/message_box.h"
#include "tests/support/window_states.h"
#include "tool/KelvoTestMain.h"
#include "tool/KelvoTestOthers.h"
#include "tool/KelvoTestProject.h"

namespace kelvo::testing {

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    code() = KelvoTestCode{};
    unloadAll();
  }
  void TearDown() override {
    unloadAll();
    code() = KelvoTestCode{};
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

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const forms::Box& box : boxes.boxes()) texts.push_back(box.text);
    return texts;
  }

  KelvoTestMain& tool = theWindow<KelvoTestMain>();
  IExternalWindow& external = tool;
  IKelvoTool& hooks = tool;
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
