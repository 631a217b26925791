// The module's class factory and when the module may be unloaded: only
// once no object it handed out and no lock of its factory is left.

#include <filesystem>
#include <optional>
#include <vector>

#include <QPointer>
#include <QPushButton>

#include "module/default_interface.h"
#include "tests/core/plugin_fixture.h"
#include "tests/core/shown_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_states.h"

namespace kelvo::testing {
namespace {

using namespace kelvo::com::literals;

TEST(ModuleFactoryTest, AnswersOnlyThePlugInClass) {
  for (const com::Guid clsid :
       {CLSID_HostModuleInfo, "{00000000-0000-0000-0000-000000000000}"_guid}) {
    try {
      loadedModule().classFactory(clsid);
      ADD_FAILURE() << clsid.toString();
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), com::codes::classNotAvailable) << clsid.toString();
    }
  }
}

TEST(ModuleFactoryTest, CreatesANewPlugInForEachOfItsInterfaces) {
  const com::Ptr<com::IClassFactory> factory = loadedModule().classFactory(CLSID_clsKelvoPlugIn);
  std::vector<com::Ptr<com::Unknown>> created;
  for (const com::Guid iid : {IID_clsKelvoPlugInDefault, IKelvoPlugin::iid, IKelvoModule::iid,
                              com::IDispatch::iid, com::Unknown::iid}) {
    const auto object =
        com::Ptr<com::Unknown>::adopt(static_cast<com::Unknown*>(factory->createInstance(iid)));
    ASSERT_TRUE(object) << iid.toString();
    EXPECT_TRUE(com::query<IKelvoPlugin>(object));
    EXPECT_TRUE(com::query<IKelvoModule>(object));
    EXPECT_TRUE(com::query<_clsKelvoPlugIn>(object));
    for (const auto& earlier : created) EXPECT_NE(com::identity(object), com::identity(earlier));
    created.push_back(object);
  }
}

TEST(ModuleFactoryTest, RefusesAnInterfaceThePlugInLacksAndKeepsNothing) {
  {
    const com::Ptr<com::IClassFactory> factory = loadedModule().classFactory(CLSID_clsKelvoPlugIn);
    try {
      factory->createInstance(ICommandServer::iid);
      ADD_FAILURE() << "created";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), com::codes::noInterface);
    }
  }
  EXPECT_TRUE(loadedModule().canUnloadNow());
}

TEST(ModuleUnloadTest, OnlyWhenNoObjectAndNoLockIsLeft) {
  com::ModuleLibrary& module = loadedModule();
  ASSERT_TRUE(module.canUnloadNow());

  com::Ptr<com::IClassFactory> factory = module.classFactory(CLSID_clsKelvoPlugIn);
  EXPECT_FALSE(module.canUnloadNow());
  factory->lockServer(true);
  factory.reset();
  EXPECT_FALSE(module.canUnloadNow());
  factory = module.classFactory(CLSID_clsKelvoPlugIn);
  factory->lockServer(false);
  factory.reset();
  EXPECT_TRUE(module.canUnloadNow());

  {
    forms::BoxRecorder boxes;
    std::optional<RecordingHost> host(std::in_place);
    com::Ptr<IKelvoPlugin> plugin = createPlugin();
    EXPECT_FALSE(module.canUnloadNow());
    com::Ptr<com::Unknown> tool;
    {
      const com::Ptr<HostModuleInfo> info = com::require<IKelvoModule>(plugin)->ModuleInfo();
      tool = host->moduleInfos()[0]->value("ToolWindow").toObject();
      plugin.reset();
      // The host's module information holds the command server and the
      // tool window.
      EXPECT_FALSE(module.canUnloadNow());
    }
    host.reset();
    // The host still holds the tool window.
    EXPECT_FALSE(module.canUnloadNow());
    tool.reset();
  }
  EXPECT_TRUE(module.canUnloadNow());
}

// The module's windows go when it unloads, while its handlers' code is still
// there: a window left open, and windows closed through their title bars
// that still wait for the event loop to delete them.
TEST(ModuleUnloadTest, TakesItsWindowsWithIt) {
  // A copy of its own, so that this module is really unmapped.
  TempDir folder;
  const std::filesystem::path copy = folder.path() / "KelvoTest.so";
  std::filesystem::copy_file(modulePath, copy);
  std::optional<com::ModuleLibrary> module(std::in_place, copy.string());
  QPointer<QWidget> tool, monitor, others;
  {
    RecordingHost host;
    const auto plugin = com::Ptr<IKelvoModule>::adopt(static_cast<IKelvoModule*>(
        module->classFactory(CLSID_clsKelvoPlugIn)->createInstance(IKelvoModule::iid)));
    plugin->ModuleInfo();
    const com::Ptr<IExternalWindow> external =
        com::require<IExternalWindow>(host.moduleInfos()[0]->value("ToolWindow").toObject());
    external->loadWindow();
    external->showWindow();
    tool = shownWindow("KelvoTestMain");
    ASSERT_TRUE(tool);
    control<QPushButton>(tool, "kelvo_messages")->click();
    control<QPushButton>(tool, "kelvo_others")->click();
    monitor = shownWindow("KelvoTestMessages");
    others = shownWindow("KelvoTestOthers");
    ASSERT_TRUE(monitor && others);
    monitor->close();
    tool->close();
  }
  ASSERT_TRUE(module->canUnloadNow());
  ASSERT_TRUE(tool && monitor) << "deleted before the module unloads";

  module.reset();
  EXPECT_FALSE(tool);
  EXPECT_FALSE(monitor);
  EXPECT_FALSE(others);
  destroyClosedWindows();
}

}  // namespace
}  // namespace kelvo::testing
