// A host that hands Init one of the module's own windows as its helper and
// has the tool window loaded, then ends as a program ends: the module stays
// loaded (its shared state holds the window object), so its static objects
// go after the application object. The process must end cleanly all the
// same; the test runs this program and reads its exit status.

#include <QApplication>
#include <string>

#include "core/host_api/plugin_interfaces.h"
#include "core/plugin_ids.h"
#include "host/host.h"
#include "platform/com/module_library.h"
#include "platform/forms/message_box.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication app(argc, argv);
  const kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  const auto plugins = host.loadModule(KELVO_MODULE);
  const auto ownWindow =
      kelvo::com::query<kelvo::com::IDispatch>(plugins.at(0)->moduleInfo()->toolWindow());
  const kelvo::com::ModuleLibrary module(KELVO_MODULE);
  const auto plugin = kelvo::com::Ptr<kelvo::IKelvoPlugin>::adopt(static_cast<kelvo::IKelvoPlugin*>(
      module.classFactory(kelvo::CLSID_clsKelvoPlugIn)->createInstance(kelvo::IKelvoPlugin::iid)));
  std::string title = "Lumivar";
  std::string file = KELVO_MODULE;
  kelvo::com::Ptr<kelvo::com::IDispatch> helper = ownWindow;
  if (plugin->Init(title, file, helper) != -1) return 3;
  plugins.at(0)->loadWindow();
  plugins.at(0)->showWindow();
  host.shutdown();
  return 0;
}
