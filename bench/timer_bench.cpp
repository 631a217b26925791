// The millisecond timer's period at 1 and 5 ms: median and 99th percentile
// of the time between ticks over a run of ticks, the first period (from
// enabling) counted too.
//
// Timer/Period times a timer left running. Timer/TickPattern times it as the
// performance test uses it: each tick disables the timer at its start and
// enables it again at its end, so each period is the interval from that end
// plus whatever the wake-up adds; beside it, Qt's precise timer stopped and
// started again the same way.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

#include "platform/forms/timer.h"

namespace {

constexpr int ticksPerRun = 1000;

// The periods between ticks, in milliseconds.
class Periods {
 public:
  Periods() {
    periods_.reserve(ticksPerRun);
    clock_.start();
  }
  // Records a tick; true once the run has all its ticks.
  bool tick() {
    const std::int64_t now = clock_.nsecsElapsed();
    periods_.push_back(static_cast<double>(now - last_) / 1e6);
    last_ = now;
    return periods_.size() == ticksPerRun;
  }
  void report(benchmark::State& state) {
    std::sort(periods_.begin(), periods_.end());
    state.counters["median_ms"] = periods_[periods_.size() / 2];
    state.counters["p99_ms"] = periods_[periods_.size() * 99 / 100];
    state.counters["max_ms"] = periods_.back();
  }

 private:
  std::vector<double> periods_;
  QElapsedTimer clock_;
  std::int64_t last_ = 0;
};

enum class Pattern { Running, DisabledInTick };

void msTimer(benchmark::State& state, Pattern pattern) {
  kelvo::bench::ensureApplication();
  const auto interval = static_cast<std::int32_t>(state.range(0));
  Periods periods;
  for (auto _ : state) {
    periods = Periods();
    forms::MsTimer timer;
    QEventLoop loop;
    timer.setInterval(interval);
    forms::onTick(&timer, [&](std::int64_t) {
      if (pattern == Pattern::DisabledInTick) timer.setEnabled(false);
      if (periods.tick()) {
        timer.setEnabled(false);
        loop.quit();
      } else if (pattern == Pattern::DisabledInTick) {
        timer.setEnabled(true);
      }
    });
    timer.setEnabled(true);
    loop.exec();
  }
  periods.report(state);
}

void timerPeriod(benchmark::State& state) {
  msTimer(state, Pattern::Running);
}
void timerTickPattern(benchmark::State& state) {
  msTimer(state, Pattern::DisabledInTick);
}

void qtTimerTickPattern(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const auto interval = static_cast<int>(state.range(0));
  Periods periods;
  for (auto _ : state) {
    periods = Periods();
    QTimer timer;
    QEventLoop loop;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(interval);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      timer.stop();
      if (periods.tick()) {
        loop.quit();
      } else {
        timer.start();
      }
    });
    timer.start();
    loop.exec();
  }
  periods.report(state);
}

}  // namespace

BENCHMARK(timerPeriod)
    ->Name("Timer/Period")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(timerTickPattern)
    ->Name("Timer/TickPattern")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(qtTimerTickPattern)
    ->Name("Timer/TickPattern/QTimer")
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
