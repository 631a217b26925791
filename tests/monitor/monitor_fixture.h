#pragma once

// A loaded, shown monitor window in its designed state, with the shared state
// zeroed and message boxes recorded.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/forms/message_box.h"

namespace kelvo::testing {

class MonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    code() = KelvoTestCode{};
    w.unload();
    w.show();
  }
  void TearDown() override {
    w.unload();
    code() = KelvoTestCode{};
  }

  // A click on the box's indicator, where the toolkit takes it.
  static void click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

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
