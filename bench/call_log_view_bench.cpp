// The host window's call log taking a batch of calls, as a host run shows
// it while the performance test writes at a 1 ms pause: the 400 calls of a
// tenth of a second (here 200 writes, UserInteraction and SetChannel each)
// taken into the log at once, the view following the newest row, and its
// viewport painted.
//
// CallLogView/Batch reports the time of one batch, taking and painting.
// A paint that holds the user-interface thread for milliseconds delays the
// test's next tick by as much.

#include <cstdint>

#include <QCoreApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "bench/bench_plugin.h"
#include "host/host.h"
#include "host/window/call_log_view.h"
#include "platform/com/late_bound.h"
#include "platform/forms/message_box.h"

namespace {

constexpr int writesPerBatch = 200;

void callLogBatch(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  kelvo::bench::adoptPlugin(host);
  kelvo::host::window::CallLogView log(host);
  log.resize(900, 420);
  log.show();
  QCoreApplication::processEvents();
  const kelvo::com::Variant stream(host.plugins().front()->stream());
  std::int32_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int w = 0; w < writesPerBatch; ++w, ++i) {
      kelvo::com::call(stream, "UserInteraction");
      kelvo::com::call(stream, "SetChannel", std::int32_t{i % 512 + 1}, std::int32_t{i % 256},
                       false);
    }
    host.forgetEndedCalls();
    state.ResumeTiming();
    log.model().takeIn();
    log.view().viewport()->repaint();
  }
  host.shutdown();
}

}  // namespace

BENCHMARK(callLogBatch)->Name("CallLogView/Batch")->Unit(benchmark::kMicrosecond);
