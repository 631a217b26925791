// The built module loaded into a host in this process, as kelvo-host loads
// it: on shutdown it is unloaded only once nothing of it is left, windows
// waiting for the event loop to destroy them included.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "host/host.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::testing {
namespace {

TEST(ModuleUnload, ToolWindowClosedThroughItsTitleBarIsGoneBeforeTheModuleUnloads) {
  forms::BoxRecorder boxes;
  Host host;
  const auto plugins = host.loadModule(KELVO_MODULE);
  ASSERT_EQ(host.initAll(), 0);
  plugins.at(0)->loadWindow();
  plugins.at(0)->showWindow();
  int closed = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->close()) ++closed;
  }
  ASSERT_EQ(closed, 1);

  host.shutdown();
  // What the event loop still had to destroy would now run unloaded code.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  const com::CallRecord& last = host.outgoing().calls().back();
  EXPECT_EQ(com::CallLog::describe(last), "Module.DllCanUnloadNow() -> True");
}

}  // namespace
}  // namespace kelvo::host::testing
