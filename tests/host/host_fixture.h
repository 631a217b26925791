#pragma once

// A host with the embedded rig and fake plug-ins, each loaded and
// initialised, and the problems the host reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "platform/com/late_bound.h"
#include "tests/host/fake_plugin.h"

namespace kelvo::host::testing {

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() {
    host.setReporter([this](const std::string& p) { problems.push_back(p); });
  }

  // Loads and initialises a fake plug-in.
  com::Ptr<FakePlugin> addPlugin(const std::string& shortName,
                                 std::vector<std::int32_t> codes = {}) {
    auto plugin = com::make<FakePlugin>(shortName, std::move(codes));
    host.adopt(com::Ptr<IKelvoPlugin>(plugin.get()), shortName + ".so");
    EXPECT_EQ(host.initAll(), 0);
    return plugin;
  }

  static com::Variant stream(const com::Ptr<FakePlugin>& plugin) {
    return com::get(com::Variant(plugin->helper), "MyStream");
  }

  Host host;
  std::vector<std::string> problems;
};

}  // namespace kelvo::host::testing
