// The performance test in a host run as a user has it: the plug-in given to
// the reference host with its tool window shown, the host's main window
// shown (on the offscreen platform) and the host's own trimming of its call
// logs, as a plain run of kelvo-host keeps them up; then the performance
// window with its defaults, the pause P ms and "no end" picked, and Start,
// left running for S seconds.
//
// Loadtest/HostRun/P/S reports writes_per_second; max_stall_ms, the longest
// gap between two writes (the first write counted from Start);
// peak_rss_mb, the process's peak resident size during the run; and
// rss_growth_mb, that peak less the resident size at Start, which stays
// flat when nothing piles up over the run. The size at Start is read after
// the heap has given back what it holds free, so that what an earlier
// repetition left in it does not hide this run's climb.

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "bench/bench_plugin.h"
#include "core/windows.h"
#include "host/host.h"
#include "host/program/running_host.h"
#include "loadtest/KelvoTestPerformance.h"
#include "platform/com/call_log.h"
#include "platform/forms/message_box.h"

namespace {

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::stod(line.substr(field.size() + 1)) / 1024.0;  // given in kB
    }
  }
  return 0;
}

// Starts the process's peak resident size afresh from its present size.
void resetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

void hostRun(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  kelvo::bench::adoptPlugin(host);
  kelvo::bench::showToolWindows(host);
  kelvo::host::RunningHost running(host, kelvo::host::window::MainWindow::Memory::Forget);
  kelvo::KelvoTestPerformance& w = kelvo::theWindow<kelvo::KelvoTestPerformance>();
  w.show();
  // Shown and activated (which sets its defaults) before its lists are picked.
  for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
  w.CPause->setListIndex(static_cast<int>(state.range(0)));
  w.CDauer->setListIndex(kelvo::KelvoTestPerformance::noEndEntry);
  const auto runMs = static_cast<int>(state.range(1) * 1000);

  std::int64_t writes = 0;
  std::int64_t lastNs = 0;
  std::int64_t maxGapNs = 0;
  QElapsedTimer clock;
  const std::size_t counter = host.calls().addListener([&](const kelvo::com::CallRecord& call) {
    if (call.member != "SetChannel" || call.outcome != kelvo::com::CallRecord::Outcome::Returned)
      return;
    const std::int64_t now = clock.nsecsElapsed();
    maxGapNs = std::max(maxGapNs, now - lastNs);
    lastNs = now;
    ++writes;
  });
  double seconds = 0;
  double rssAtStart = 0;
  for (auto _ : state) {
    QEventLoop loop;
    QTimer::singleShot(runMs, Qt::PreciseTimer, &loop, [&] {
      w.BStop->click();
      loop.quit();
    });
    malloc_trim(0);
    rssAtStart = statusMegabytes("VmRSS");
    resetPeakResident();
    clock.start();
    w.BStart->click();
    loop.exec();
    seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  }
  host.calls().removeListener(counter);
  const double peak = statusMegabytes("VmHWM");
  state.counters["writes_per_second"] = static_cast<double>(writes) / seconds;
  state.counters["max_stall_ms"] = static_cast<double>(maxGapNs) / 1e6;
  state.counters["peak_rss_mb"] = peak;
  state.counters["rss_growth_mb"] = peak - rssAtStart;
  w.unload();
  // Windows left to the exit handlers would outlive the application.
  for (const auto& plugin : host.plugins()) {
    if (plugin->hasTool()) plugin->unloadWindow();
  }
  host.shutdown();
}

}  // namespace

// P = 1 for its write rate (1000 a second at most) and P = 0 for its rate
// and stalls, ten seconds each; P = 0 for a minute, as long as memory needs
// to show it stays flat, when asked.
BENCHMARK(hostRun)
    ->Name("Loadtest/HostRun")
    ->Args({1, 10})
    ->Args({0, 10})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(hostRun)
    ->Name("Long/Loadtest/HostRun")
    ->Args({0, 60})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
