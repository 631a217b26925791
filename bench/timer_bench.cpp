// The millisecond timer's period at 1 and 5 ms: median and 99th percentile
// of the time between ticks of an enabled timer, over a run of ticks.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

#include "platform/forms/timer.h"

namespace {

// Ticks of one run; the first period (from enabling) is counted too.
constexpr int ticksPerRun = 1000;

void timerPeriod(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const auto interval = static_cast<std::int32_t>(state.range(0));
  std::vector<double> periods;
  for (auto _ : state) {
    periods.clear();
    periods.reserve(ticksPerRun);
    forms::MsTimer timer;
    QEventLoop loop;
    QElapsedTimer clock;
    std::int64_t last = 0;
    timer.setInterval(interval);
    forms::onTick(&timer, [&](std::int64_t) {
      const std::int64_t now = clock.nsecsElapsed();
      periods.push_back(static_cast<double>(now - last) / 1e6);
      last = now;
      if (periods.size() == ticksPerRun) {
        timer.setEnabled(false);
        loop.quit();
      }
    });
    clock.start();
    timer.setEnabled(true);
    loop.exec();
  }
  std::sort(periods.begin(), periods.end());
  state.counters["median_ms"] = periods[periods.size() / 2];
  state.counters["p99_ms"] = periods[periods.size() * 99 / 100];
  state.counters["max_ms"] = periods.back();
}

}  // namespace

BENCHMARK(timerPeriod)
    ->Name("Timer/Period")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
