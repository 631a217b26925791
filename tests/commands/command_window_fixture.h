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
#include "tests/support/box_texts.h"
#include "tests/support/recording_host.h"
#include "tests/support/shared_state_reset.h"
#include "tests/support/window_states.h"

namespace kelvo::testing {

class CommandWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    w.unload();
    code().pluginHelper = com::Variant(host.helper());
  }
  void TearDown() override {
    w.unload();
    destroyClosedWindows();
    resetSharedState();
  }

  RecordingHost host;
  KelvoTestCommands& w = theWindow<KelvoTestCommands>();
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
