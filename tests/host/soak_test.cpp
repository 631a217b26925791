// The module read and cycled as a host does for hours: after the first
// hundred rounds, neither the heap nor the count of live objects grows.
// bench/module_soak_bench.cpp runs the same rounds as benchmarks.

#include <gtest/gtest.h>

#include "host/host.h"
#include "tests/support/soak.h"

namespace kelvo::host::testing {
namespace {

using kelvo::testing::DroppedBoxes;
using kelvo::testing::GrowthMark;

// Slack for what the allocator keeps of its own between two counts.
constexpr long long slackBytes = 64 * 1024;

template <class Round>
void expectFlat(int rounds, Round round) {
  for (int i = 0; i < 100; ++i) round();
  const GrowthMark mark;
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_EQ(mark.objects(), 0);
  EXPECT_LT(mark.bytes(), slackBytes);
}

TEST(Soak, ModuleInformationReadOverAndOverLeavesNothingBehind) {
  DroppedBoxes boxes;
  Host host;
  const auto plugin = host.loadModule(KELVO_MODULE).at(0);
  expectFlat(100000 - 100, [&] {
    plugin->readModuleInfo();
    host.forgetEndedCalls();
  });
}

TEST(Soak, ModuleLoadedInitialisedEndedAndUnloadedOverAndOverLeavesNothingBehind) {
  DroppedBoxes boxes;
  Host host;
  expectFlat(1000 - 100, [&] {
    host.addModule(KELVO_MODULE);
    host.removePlugin(host.plugins().back()->number());
    host.forgetEndedCalls();
  });
  EXPECT_TRUE(host.plugins().empty());
}

}  // namespace
}  // namespace kelvo::host::testing
