// The built module loaded into a host in this process, as kelvo-host loads
// it: on shutdown it is unloaded only once nothing of it is left, windows
// waiting for the event loop to destroy them included.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "core/host_api/plugin_interfaces.h"
#include "core/plugin_ids.h"
#include "host/host.h"
#include "platform/com/module_library.h"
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

// Init may be handed anything as the helper, one of the module's own
// windows included; the module's shared state then holds that window
// object, and letting go of it when the module goes must not touch windows
// already destroyed (the address sanitizer sees it at the process's end at
// the latest, when a module kept loaded is finally torn down).
TEST(ModuleUnload, HelperThatIsOneOfTheModulesOwnWindowsIsLetGoBeforeTheWindows) {
  forms::BoxRecorder boxes;
  Host host;
  const auto plugins = host.loadModule(KELVO_MODULE);
  const auto ownWindow = com::query<com::IDispatch>(plugins.at(0)->moduleInfo()->toolWindow());
  ASSERT_TRUE(ownWindow);
  {
    const com::ModuleLibrary module(KELVO_MODULE);
    const auto plugin = com::Ptr<IKelvoPlugin>::adopt(static_cast<IKelvoPlugin*>(
        module.classFactory(kelvo::CLSID_clsKelvoPlugIn)->createInstance(IKelvoPlugin::iid)));
    std::string title = "Lumivar";
    std::string file = KELVO_MODULE;
    com::Ptr<com::IDispatch> helper = ownWindow;
    EXPECT_EQ(plugin->Init(title, file, helper), -1);
    EXPECT_EQ(plugin->Term(), -1);
  }
  host.shutdown();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().front().text, "Plugin init");
}

}  // namespace
}  // namespace kelvo::host::testing
