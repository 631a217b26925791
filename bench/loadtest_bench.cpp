// The performance test's write rate through the reference host, against
// the tick rate of a bare Qt timer.
//
// Loadtest/BareTimer: a 0 ms QTimer that does nothing but count its ticks.
//
// Loadtest/Rate/P: the plug-in made through its class factory and given to
// the reference host, the performance window shown with its defaults
// ("every command"), the pause P ms and "no end" picked, then Start. Every
// write goes through the host's real stream into its output. The first
// write after 2 s posts a Stop click; the run ends when the click is
// handled, and the writes that came between posting and handling it are
// reported as ticks_before_stop (0 when the click is handled before the
// next tick).
// The writes are counted as the host's call log enters them; the log is
// emptied every 10 ms (a plain run of the host does it once a second), so
// it stays small beside a run of up to a million writes a second.
//
// Loadtest/RateThreadWatched/0: Rate/0 with the host's call log checking
// the thread of every call, as it does in a validator's check; the host
// outside --validate runs as Rate/0.
//
// Each rate is also given per second of this thread's processor time: at
// P = 0 both loops are busy throughout, and that rate compares them fairly
// when other work shares the machine.

#include <time.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "bench/bench_plugin.h"
#include "core/windows.h"
#include "host/host.h"
#include "loadtest/KelvoTestPerformance.h"
#include "platform/com/call_log.h"
#include "platform/forms/message_box.h"

namespace {

constexpr int runMs = 2000;
constexpr std::string_view setChannel = "SetChannel";

double threadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Real time and this thread's processor time of the runs. A rate per
// processor second compares two busy loops fairly on a loaded machine.
struct RunTime {
  double seconds = 0;
  double cpuSeconds = 0;
  QElapsedTimer clock;
  double cpuAtStart = 0;

  void start() {
    cpuAtStart = threadCpuSeconds();
    clock.start();
  }
  void stop() {
    seconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
    cpuSeconds += threadCpuSeconds() - cpuAtStart;
  }
  void report(benchmark::State& state, const std::string& name, std::int64_t count) const {
    state.counters[name + "_per_second"] = static_cast<double>(count) / seconds;
    state.counters[name + "_per_cpu_second"] = static_cast<double>(count) / cpuSeconds;
  }
};

void bareTimer(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  std::int64_t ticks = 0;
  RunTime time;
  for (auto _ : state) {
    QTimer timer;
    QEventLoop loop;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    QTimer::singleShot(runMs, Qt::PreciseTimer, &loop, [&] {
      timer.stop();
      loop.quit();
    });
    time.start();
    timer.start();
    loop.exec();
    time.stop();
  }
  time.report(state, "ticks", ticks);
}

// The plug-in in the reference host, initialised, with its boxes recorded.
struct PluginInHost {
  PluginInHost() { kelvo::bench::adoptPlugin(host); }
  ~PluginInHost() {
    kelvo::theWindow<kelvo::KelvoTestPerformance>().unload();
    host.shutdown();
  }

  kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
};

// `watched`: the host's call log checks the calling thread of every call,
// as in a validator's check.
void rate(benchmark::State& state, bool watched) {
  kelvo::bench::ensureApplication();
  PluginInHost plugin;
  if (watched) plugin.host.calls().watchThread([](std::string_view, std::string_view) {});
  kelvo::KelvoTestPerformance& w = kelvo::theWindow<kelvo::KelvoTestPerformance>();
  w.show();
  w.CPause->setListIndex(static_cast<int>(state.range(0)));
  w.CDauer->setListIndex(kelvo::KelvoTestPerformance::noEndEntry);

  std::int64_t writes = 0;
  std::int64_t ticksBeforeStop = 0;
  const std::size_t counter =
      plugin.host.calls().addListener([&](const kelvo::com::CallRecord& call) {
        if (std::string_view(call.member) == setChannel &&
            call.outcome == kelvo::com::CallRecord::Outcome::Returned)
          ++writes;
      });
  RunTime time;
  for (auto _ : state) {
    QEventLoop loop;
    bool posted = false;
    std::int64_t ticksAfterPosting = 0;
    // Once the run has lasted long enough, the next write posts a click of
    // Stop, as a click arriving during a tick.
    std::size_t stopper = 0;
    QTimer::singleShot(runMs, Qt::PreciseTimer, &loop, [&] {
      stopper = plugin.host.calls().addListener([&](const kelvo::com::CallRecord& call) {
        if (std::string_view(call.member) != setChannel) return;
        if (posted) {
          ++ticksAfterPosting;
          return;
        }
        posted = true;
        QMetaObject::invokeMethod(w.BStop.get(), &QPushButton::click, Qt::QueuedConnection);
      });
    });
    const auto stopped = QObject::connect(w.BStop.get(), &QPushButton::clicked, [&] {
      ticksBeforeStop += ticksAfterPosting;
      loop.quit();
    });
    QTimer chores;
    QObject::connect(&chores, &QTimer::timeout, [&] { plugin.host.forgetEndedCalls(); });
    chores.start(10);
    time.start();
    w.BStart->click();
    loop.exec();
    time.stop();
    QObject::disconnect(stopped);
    plugin.host.calls().removeListener(stopper);
  }
  plugin.host.calls().removeListener(counter);
  time.report(state, "writes", writes);
  state.counters["ticks_before_stop"] = static_cast<double>(ticksBeforeStop);
  if (w.testRunning != 0) state.SkipWithError("the Stop click did not stop the test");
}

void loadtestRate(benchmark::State& state) {
  rate(state, false);
}

void loadtestRateThreadWatched(benchmark::State& state) {
  rate(state, true);
}

}  // namespace

BENCHMARK(bareTimer)
    ->Name("Loadtest/BareTimer")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(loadtestRate)
    ->Name("Loadtest/Rate")
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(loadtestRateThreadWatched)
    ->Name("Loadtest/RateThreadWatched")
    ->Arg(0)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
