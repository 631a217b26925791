#pragma once

#include "core/host_api/plugin_interfaces.h"
#include "host/host.h"
#include "module/class_factory.h"
#include "platform/com/object.h"

namespace kelvo::bench {

// Gives `host` the plug-in made through its class factory in this process,
// as the host would from the module, and initialises it.
inline void adoptPlugin(kelvo::host::Host& host) {
  const auto factory = com::make<kelvo::PluginFactory>();
  host.adopt(com::Ptr<kelvo::IKelvoPlugin>::adopt(static_cast<kelvo::IKelvoPlugin*>(
                 factory->createInstance(kelvo::IKelvoPlugin::iid))),
             "KelvoTest.so");
  host.initAll();
}

// Every plug-in's tool window loaded and shown, as a user has them.
inline void showToolWindows(kelvo::host::Host& host) {
  for (const auto& plugin : host.plugins()) {
    if (!plugin->hasTool()) continue;
    plugin->loadWindow();
    plugin->showWindow();
  }
}

}  // namespace kelvo::bench
