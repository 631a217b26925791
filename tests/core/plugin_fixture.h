#pragma once

// A host's view of the loaded module: the plug-in created through the
// module's class factory, the recording host as its helper, boxes recorded.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/host_api/plugin_interfaces.h"
#include "core/plugin_ids.h"
#include "platform/forms/message_box.h"
#include "tests/core/loaded_module.h"
#include "tests/core/refs_of.h"
#include "tests/support/recording_host.h"

namespace kelvo::testing {

// A new plug-in object, asked for its IKelvoPlugin as the host asks.
inline com::Ptr<IKelvoPlugin> createPlugin() {
  const com::Ptr<com::IClassFactory> factory = loadedModule().classFactory(CLSID_clsKelvoPlugIn);
  return com::Ptr<IKelvoPlugin>::adopt(
      static_cast<IKelvoPlugin*>(factory->createInstance(IKelvoPlugin::iid)));
}

class LoadedPluginTest : public ::testing::Test {
 protected:
  std::int16_t init(IKelvoPlugin& plugin) {
    std::string title = "Lumivar";
    std::string file = modulePath;
    com::Ptr<com::IDispatch> helper = host.helper();
    return plugin.Init(title, file, helper);
  }

  RecordingHost host;
  forms::BoxRecorder boxes;
};

}  // namespace kelvo::testing
