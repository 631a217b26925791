#pragma once

// The mixer tester loaded afresh and shown, the shared state zeroed with the
// recording host's helper in place of Init's, message boxes recorded.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "devices/KelvoTestMixer.h"
#include "platform/forms/message_box.h"
#include "tests/support/recording_host.h"

namespace kelvo::testing {

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    code() = KelvoTestCode{};
    w.unload();
    w.show();
    code().pluginHelper = com::Variant(host.helper());
    host.clearCalls();
  }
  void TearDown() override {
    w.unload();
    code() = KelvoTestCode{};
  }

  // Picks the entry showing `text` as the user does in the list's popup.
  static void pick(const forms::Control<forms::DropDownList>& list, const char* text) {
    const int index = list->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    list->setCurrentIndex(index);
  }
  // A click on the box's indicator, where the toolkit takes it.
  static void click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  template <class T>
  static void click(const forms::Control<T>& control) {
    click(control.get());
  }

  static std::string text(const forms::Control<QLabel>& label) {
    return label->text().toStdString();
  }

  // The texts of the COMMON band, in the order the window shows them.
  std::vector<std::string> common() const {
    return {text(w.usedCh), text(w.Id),      text(w.guid),
            text(w.lastCh), text(w.lastVal), text(w.myName)};
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const forms::Box& box : boxes.boxes()) texts.push_back(box.text);
    return texts;
  }

  RecordingHost host;
  KelvoTestMixer& w = theWindow<KelvoTestMixer>();
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
