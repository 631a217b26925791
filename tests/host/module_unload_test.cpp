// The built module loaded into a host in this process, as kelvo-host loads
// it: on shutdown it is unloaded only once nothing of it is left, windows
// waiting for the event loop to destroy them included.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include "core/host_api/plugin_interfaces.h"
#include "core/plugin_ids.h"
#include "host/host.h"
#include "platform/com/module_library.h"
#include "platform/forms/message_box.h"
#include "tests/host/fake_plugin.h"
#include "tests/support/window_states.h"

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
  kelvo::testing::destroyClosedWindows();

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
  kelvo::testing::destroyClosedWindows();
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().front().text, "Plugin init");
}

// The same with the tool window loaded, in a program of its own that ends
// as a program ends: the module stays loaded, and its windows go before the
// application object does, never after it.
TEST(ModuleUnload, AProgramWhoseModuleKeepsItsWindowsEndsCleanly) {
  QProcess program;
  program.start(OWN_WINDOW_HELPER_HOST);
  ASSERT_TRUE(program.waitForFinished(30000));
  const QByteArray err = program.readAllStandardError();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed";
  EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
  EXPECT_TRUE(err.contains("stays loaded: it says it is still in use")) << err.toStdString();
}

// A module loaded and unloaded while the host runs is announced to the
// plug-ins that stay, with its plug-in's number.
TEST(ModuleUnload, AModuleLoadedAndUnloadedWhileRunningIsAnnounced) {
  forms::BoxRecorder boxes;
  Host host;
  auto observer = com::make<FakePlugin>("Observer", std::vector<std::int32_t>{20});
  host.adopt(com::Ptr<IKelvoPlugin>(observer.get()), "observer.so");
  ASSERT_EQ(host.initAll(), 0);

  host.addModule(KELVO_MODULE);
  ASSERT_EQ(host.plugins().size(), 2u);
  const int number = host.plugins().back()->number();
  EXPECT_TRUE(host.plugins().back()->enabled());
  host.removePlugin(number);
  EXPECT_EQ(host.plugins().size(), 1u);
  EXPECT_EQ(observer->received,
            (std::vector<std::array<std::int32_t, 3>>{{20, 1, number}, {20, 0, number}}));
  EXPECT_THROW(host.removePlugin(number), com::Error);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].text, "Plugin init");
  EXPECT_EQ(boxes.boxes()[1].text, "Plugin terminated");
  host.shutdown();
  kelvo::testing::destroyClosedWindows();
}

}  // namespace
}  // namespace kelvo::host::testing
