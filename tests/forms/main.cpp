// The windowing layer's tests run with real widgets on Qt's offscreen platform.

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/forms/message_box.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The title a module gives its boxes when it loads.
  forms::setBoxTitle("KelvoTest");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
