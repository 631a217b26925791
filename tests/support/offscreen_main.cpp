// The main of every test program with windows: real widgets on Qt's
// offscreen platform (unless QT_QPA_PLATFORM names another), no display.

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
