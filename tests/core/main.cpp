// The core tests run with real widgets under the offscreen platform. The
// plug-in module is loaded once for the whole program and unloaded before
// the application object goes, as a host does.

#include <gtest/gtest.h>
#include <QApplication>

#include "tests/core/loaded_module.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kelvo::testing::ModuleEnvironment);
  return RUN_ALL_TESTS();
}
