// The module read and cycled as a host does for hours, through the
// reference host: 1e5 reads of the module information, and 1000 rounds of
// load, Init, Enable, Disable, Term and unload by path. Each reports what
// the heap and the host's live objects grew by after the first hundred
// rounds (counters heap_growth_bytes, object_growth).

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "host/host.h"
#include "tests/support/soak.h"

namespace {

using kelvo::testing::DroppedBoxes;
using kelvo::testing::GrowthMark;

template <class Round>
void soak(benchmark::State& state, Round round) {
  for (int i = 0; i < 100; ++i) round();
  const GrowthMark mark;
  for (auto _ : state) round();
  state.counters["heap_growth_bytes"] = static_cast<double>(mark.bytes());
  state.counters["object_growth"] = static_cast<double>(mark.objects());
}

void BM_ModuleInformationReads(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  DroppedBoxes boxes;
  kelvo::host::Host host;
  const auto plugin = host.loadModule(KELVO_MODULE).at(0);
  soak(state, [&] {
    plugin->readModuleInfo();
    host.forgetEndedCalls();
  });
}
BENCHMARK(BM_ModuleInformationReads)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_ModuleLoadUnloadCycles(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  DroppedBoxes boxes;
  kelvo::host::Host host;
  soak(state, [&] {
    host.addModule(KELVO_MODULE);
    host.removePlugin(host.plugins().back()->number());
    host.forgetEndedCalls();
  });
}
BENCHMARK(BM_ModuleLoadUnloadCycles)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
