// What the host's output grid adds to a plug-in's channel write.
//
// OutputGrid/Write/0: the plug-in in the reference host writes channels
// through its stream by name, as the performance test does at 0 ms, with
// the event loop run every 64 writes (as the test's timer lets it run) and
// the host's call log emptied every 8192 writes.
// OutputGrid/Write/1: the same with the main window's output grid shown:
// each write notifies it, and it repaints once a frame. Its cost per write
// is the difference of the two times; the target is at most 0.1 of the
// write itself. On a shared machine that difference drowns in the noise,
// so the grid's two costs are also measured alone:
// OutputGrid/Notify/G: a stream's value set in the host's output, as the
// write sets it, with the grid shown (G = 1) or not (G = 0); what each write
// costs the grid (the change noted through the output's notification) is
// the difference of the two.
// OutputGrid/Frame/N: one frame after N channels changed (spread over the
// grid): the output read and the changed cells painted. At N = 1024, spread
// over the writes of one 16 ms frame (16 ms / the time of Write/0), it gives
// the frame's share per write; the sizes between show where painting the
// whole grid at once gets cheaper than painting cell by cell.

#include <memory>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "bench/bench_plugin.h"
#include "host/host.h"
#include "host/window/output_grid.h"
#include "host/window/units.h"
#include "platform/com/late_bound.h"
#include "platform/forms/message_box.h"

namespace {

void gridWrite(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  kelvo::bench::adoptPlugin(host);
  const kelvo::host::window::Units units;
  std::unique_ptr<kelvo::host::window::OutputGrid> grid;
  if (state.range(0) == 1) {
    grid = std::make_unique<kelvo::host::window::OutputGrid>(host, units);
    grid->resize(1000, 760);
    grid->show();
    QCoreApplication::processEvents();
  }
  const kelvo::com::Variant stream(host.plugins().front()->stream());
  kelvo::com::call(stream, "UserInteraction");
  const int refreshesBefore = grid ? grid->refreshes() : 0;
  std::int32_t i = 0;
  for (auto _ : state) {
    kelvo::com::call(stream, "SetChannel", std::int32_t{i % 1024 + 1}, std::int32_t{i % 256},
                     false);
    ++i;
    if (i % 64 == 0) QCoreApplication::processEvents();
    if (i % 8192 == 0) host.forgetEndedCalls();
  }
  if (grid) {
    state.counters["repaints"] = static_cast<double>(grid->refreshes() - refreshesBefore);
  }
  state.SetItemsProcessed(state.iterations());
  grid.reset();
  host.shutdown();
}

// A host with its output grid shown.
struct Rig {
  Rig() {
    grid.resize(1000, 760);
    grid.show();
    QCoreApplication::processEvents();
  }
  bool application = (kelvo::bench::ensureApplication(), true);
  kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  kelvo::host::window::Units units;
  kelvo::host::window::OutputGrid grid{host, units};
};

void gridNotify(benchmark::State& state) {
  Rig rig;
  kelvo::host::ChannelOutput& output = rig.host.state().output;
  // Without the grid, the output notifies no one.
  if (state.range(0) == 0) output.setChangeNotification(&rig.grid, {});
  int i = 0;
  for (auto _ : state) {
    output.setStream(1, i % kelvo::host::ChannelOutput::channelCount + 1, i % 256);
    ++i;
    benchmark::ClobberMemory();
  }
}

void gridFrame(benchmark::State& state) {
  Rig rig;
  kelvo::host::ChannelOutput& output = rig.host.state().output;
  int level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level = (level + 1) % 256;
    const auto changed = static_cast<int>(state.range(0));
    const int step = kelvo::host::ChannelOutput::channelCount / changed;
    for (int i = 0; i < changed; ++i) output.setDesk(1 + i * step, level);
    state.ResumeTiming();
    rig.grid.paintFrame();
  }
}

}  // namespace

BENCHMARK(gridNotify)->Name("OutputGrid/Notify")->Arg(0)->Arg(1);
BENCHMARK(gridFrame)
    ->Name("OutputGrid/Frame")
    ->Arg(16)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(gridWrite)
    ->Name("OutputGrid/Write")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
