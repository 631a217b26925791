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
// The host's call log is emptied every 100 ms, as a plain run of the host
// does once a second.

#include <cstdint>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

#include "core/class_factory.h"
#include "core/host_api/plugin_interfaces.h"
#include "core/windows.h"
#include "host/host.h"
#include "loadtest/KelvoTestPerformance.h"
#include "platform/com/call_log.h"
#include "platform/forms/message_box.h"

namespace {

constexpr int runMs = 2000;

void bareTimer(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  std::int64_t ticks = 0;
  double seconds = 0;
  for (auto _ : state) {
    QTimer timer;
    QEventLoop loop;
    QElapsedTimer clock;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    QTimer::singleShot(runMs, Qt::PreciseTimer, &loop, [&] {
      timer.stop();
      loop.quit();
    });
    clock.start();
    timer.start();
    loop.exec();
    seconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
  }
  state.counters["ticks_per_second"] = static_cast<double>(ticks) / seconds;
}

// The plug-in in the reference host, initialised, with its boxes recorded.
struct PluginInHost {
  PluginInHost() {
    const auto factory = com::make<kelvo::PluginFactory>();
    host.adopt(com::Ptr<kelvo::IKelvoPlugin>::adopt(static_cast<kelvo::IKelvoPlugin*>(
                   factory->createInstance(kelvo::IKelvoPlugin::iid))),
               "KelvoTest.so");
    host.initAll();
  }
  ~PluginInHost() {
    kelvo::theWindow<kelvo::KelvoTestPerformance>().unload();
    host.shutdown();
  }

  forms::BoxRecorder boxes;
  kelvo::host::Host host;
};

void loadtestRate(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  PluginInHost plugin;
  kelvo::KelvoTestPerformance& w = kelvo::theWindow<kelvo::KelvoTestPerformance>();
  w.show();
  w.CPause->setListIndex(static_cast<int>(state.range(0)));
  w.CDauer->setListIndex(kelvo::KelvoTestPerformance::noEndEntry);

  std::int64_t writes = 0;
  std::int64_t ticksBeforeStop = 0;
  double seconds = 0;
  for (auto _ : state) {
    QEventLoop loop;
    QElapsedTimer clock;
    bool posted = false;
    std::int64_t writesWhenPosted = 0;
    // Counts the writes; once the run has lasted long enough, the write in
    // progress posts a click of Stop, as a click arriving during a tick.
    plugin.host.calls().setListener([&](const com::CallRecord& call) {
      if (call.member != "SetChannel" || call.outcome != com::CallRecord::Outcome::Returned) return;
      ++writes;
      if (posted || clock.elapsed() < runMs) return;
      posted = true;
      writesWhenPosted = writes;
      QMetaObject::invokeMethod(w.BStop.get(), &QPushButton::click, Qt::QueuedConnection);
    });
    const auto stopped = QObject::connect(w.BStop.get(), &QPushButton::clicked, [&] {
      ticksBeforeStop += writes - writesWhenPosted;
      loop.quit();
    });
    QTimer chores;
    QObject::connect(&chores, &QTimer::timeout, [&] { plugin.host.forgetEndedCalls(); });
    chores.start(10);
    clock.start();
    w.BStart->click();
    loop.exec();
    seconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
    QObject::disconnect(stopped);
  }
  plugin.host.calls().setListener({});
  state.counters["writes_per_second"] = static_cast<double>(writes) / seconds;
  state.counters["ticks_before_stop"] = static_cast<double>(ticksBeforeStop);
  if (w.testRunning != 0) state.SkipWithError("the Stop click did not stop the test");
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
