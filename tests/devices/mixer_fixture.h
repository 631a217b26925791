#pragma once

// The mixer tester loaded afresh and shown, the shared state zeroed with the
// recording host's helper in place of Init's, message boxes recorded.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QString>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "devices/KelvoTestMixer.h"
#include "platform/forms/message_box.h"
#include "tests/support/box_texts.h"
#include "tests/support/click.h"
#include "tests/support/recording_host.h"
#include "tests/support/shared_state_reset.h"

namespace kelvo::testing {

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    w.unload();
    w.show();
    code().pluginHelper = com::Variant(host.helper());
    host.clearCalls();
  }
  void TearDown() override {
    w.unload();
    resetSharedState();
  }

  // Picks the entry showing `text` as the user does in the list's popup.
  static void pick(const forms::Control<forms::DropDownList>& list, const char* text) {
    const int index = list->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    list->setCurrentIndex(index);
  }

  static std::string text(const forms::Control<QLabel>& label) {
    return label->text().toStdString();
  }

  // The texts of the COMMON band, in the order the window shows them.
  std::vector<std::string> common() const {
    return {text(w.usedCh), text(w.Id),      text(w.guid),
            text(w.lastCh), text(w.lastVal), text(w.myName)};
  }

  RecordingHost host;
  KelvoTestMixer& w = theWindow<KelvoTestMixer>();
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
