// The millisecond timer's pauses at 1 and 5 ms over a run of ticks: the
// shortest, the median and the 99th percentile, and `early`, how many were
// shorter than the interval (which must be none). A pause runs from the
// moment the timer was enabled, or, while it runs, from the tick before, to
// the tick.
//
// Timer/Period times a timer left running. Timer/TickPattern times it as the
// performance test uses it: each tick disables the timer at its start and
// enables it again at its end, so each pause runs from that end; beside it,
// Qt's precise timer stopped and started again the same way.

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

// The pauses before the ticks, in milliseconds.
class Periods {
 public:
  Periods() {
    periods_.reserve(ticksPerRun);
    clock_.start();
  }
  // Marks the start of a pause: the timer is about to be enabled.
  void enabling() { last_ = clock_.nsecsElapsed(); }
  // Records a tick, which also starts the next pause; true once the run has
  // all its ticks.
  bool tick() {
    const std::int64_t now = clock_.nsecsElapsed();
    periods_.push_back(static_cast<double>(now - last_) / 1e6);
    last_ = now;
    return periods_.size() == ticksPerRun;
  }
  void report(benchmark::State& state, int interval) {
    std::sort(periods_.begin(), periods_.end());
    state.counters["min_ms"] = periods_.front();
    state.counters["median_ms"] = periods_[periods_.size() / 2];
    state.counters["p99_ms"] = periods_[periods_.size() * 99 / 100];
    state.counters["max_ms"] = periods_.back();
    state.counters["early"] = static_cast<double>(
        std::count_if(periods_.begin(), periods_.end(), [&](double p) { return p < interval; }));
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
    kelvo::forms::MsTimer timer;
    QEventLoop loop;
    timer.setInterval(interval);
    kelvo::forms::onTick(&timer, [&](std::int64_t) {
      if (pattern == Pattern::DisabledInTick) timer.setEnabled(false);
      if (periods.tick()) {
        timer.setEnabled(false);
        loop.quit();
      } else if (pattern == Pattern::DisabledInTick) {
        periods.enabling();
        timer.setEnabled(true);
      }
    });
    periods.enabling();
    timer.setEnabled(true);
    loop.exec();
  }
  periods.report(state, interval);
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
        periods.enabling();
        timer.start();
      }
    });
    periods.enabling();
    timer.start();
    loop.exec();
  }
  periods.report(state, interval);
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
