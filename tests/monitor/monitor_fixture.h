/*
 * Messages go straight into the window's analyseMsg, ticks are made by clicking, and the list is
 * read back as plain strings from the top down. The window is only referred to, not owned, so both
 * setup and teardown unload it and reset the shared state.
 */
#pragma once

// A loaded, shown monitor window in its designed state, with the shared state
// zeroed and message boxes recorded.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>

#include "core/windows.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/forms/message_box.h"
#include "tests/support/click.h"
#include "tests/support/shared_state_reset.h"

namespace kelvo::testing {

class MonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    w.unload();
    w.show();
  }
  void TearDown() override {
    w.unload();
    resetSharedState();
  }

  // A click toggles, so a second call would untick them again. The command box is left out.
  void tickAll() {
    for (QCheckBox* box : {w.beat.get(), w.item.get(), w.channel.get(), w.dmxin.get(),
                           w.master.get(), w.submaster.get(), w.rest.get()})
      click(box);
  }

  void message(std::int32_t msg, std::int32_t arg1 = 0, std::int32_t arg2 = 0) {
    w.analyseMsg(msg, arg1, arg2);
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    for (int i = 0; i < w.capture->count(); ++i) all.push_back(w.capture->line(i));
    return all;
  }

  KelvoTestMessages& w = theWindow<KelvoTestMessages>();
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
