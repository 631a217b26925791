#pragma once

// The command window unloaded before and after each test, the recording host
// as the plug-in's helper, and message boxes recorded.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/KelvoTestCommands.h"
#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "platform/forms/message_box.h"
#include "tests/support/recording_host.h"
#include "tests/support/window_states.h"

namespace kelvo::testing {

class CommandWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    code() = KelvoTestCode{};
    w.unload();
    code().pluginHelper = com::Variant(host.helper());
  }
  void TearDown() override {
    w.unload();
    destroyClosedWindows();
    code() = KelvoTestCode{};
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const forms::Box& box : boxes.boxes()) texts.push_back(box.text);
    return texts;
  }

  RecordingHost host;
  KelvoTestCommands& w = theWindow<KelvoTestCommands>();
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
