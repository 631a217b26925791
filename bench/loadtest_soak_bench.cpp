// The performance test left running for a minute at 0 ms ("no end", every
// write through the reference host's stream), while the tool window's
// Project button is clicked ten times a second, each click posted as the
// user's would arrive between two ticks.
//
// Reported: writes (per second), clicks_answered of clicks_posted, the
// slowest click's wait from posting to its handler (max_click_ms), and what
// the heap and the host's live objects grew by from the fifth second to the
// end (heap_growth_bytes, object_growth). The host's call log is emptied
// every 10 ms, as in Loadtest/Rate.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QCoreApplication>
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
#include "tests/support/soak.h"
#include "tool/KelvoTestMain.h"
#include "tool/KelvoTestProject.h"

namespace {

constexpr int soakRunMs = 60000;
constexpr int soakMarkMs = 5000;
constexpr int soakClickEveryMs = 100;

void loadtestSoak(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  kelvo::testing::DroppedBoxes boxes;
  kelvo::host::Host host;
  kelvo::bench::adoptPlugin(host);
  kelvo::KelvoTestMain& tool = kelvo::theWindow<kelvo::KelvoTestMain>();
  tool.show();
  kelvo::KelvoTestPerformance& w = kelvo::theWindow<kelvo::KelvoTestPerformance>();
  w.show();
  // Its activation sets the defaults: the run's settings come after it.
  QCoreApplication::processEvents();
  w.CPause->setListIndex(0);
  w.CDauer->setListIndex(kelvo::KelvoTestPerformance::noEndEntry);

  std::int64_t writes = 0;
  const std::size_t counter = host.calls().addListener([&](const kelvo::com::CallRecord& call) {
    if (std::string_view(call.member) == "SetChannel") ++writes;
  });
  std::int64_t posted = 0;
  std::int64_t answered = 0;
  qint64 slowest = 0;
  QElapsedTimer sincePosted;
  const auto clicked = QObject::connect(tool.kelvo_project.get(), &QPushButton::clicked, [&] {
    ++answered;
    slowest = std::max(slowest, sincePosted.elapsed());
  });
  std::optional<kelvo::testing::GrowthMark> mark;

  for (auto _ : state) {
    QEventLoop loop;
    QTimer chores;
    QObject::connect(&chores, &QTimer::timeout, [&] { host.forgetEndedCalls(); });
    chores.start(10);
    QTimer clicks;
    QObject::connect(&clicks, &QTimer::timeout, [&] {
      ++posted;
      sincePosted.start();
      QMetaObject::invokeMethod(tool.kelvo_project.get(), &QPushButton::click,
                                Qt::QueuedConnection);
    });
    clicks.start(soakClickEveryMs);
    QTimer::singleShot(soakMarkMs, &loop, [&] {
      host.forgetEndedCalls();
      mark.emplace();
    });
    QTimer::singleShot(soakRunMs, &loop, [&] {
      clicks.stop();
      w.BStop->click();
      host.forgetEndedCalls();
      loop.quit();
    });
    w.BStart->click();
    loop.exec();
  }
  state.counters["heap_growth_bytes"] = static_cast<double>(mark->bytes());
  state.counters["object_growth"] = static_cast<double>(mark->objects());
  QObject::disconnect(clicked);
  host.calls().removeListener(counter);
  state.counters["writes"] =
      benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kIsRate);
  state.counters["clicks_posted"] = static_cast<double>(posted);
  state.counters["clicks_answered"] = static_cast<double>(answered);
  state.counters["max_click_ms"] = static_cast<double>(slowest);
  w.unload();
  kelvo::theWindow<kelvo::KelvoTestProject>().unload();
  tool.unload();
  host.shutdown();
}

}  // namespace

BENCHMARK(loadtestSoak)
    ->Name("Long/Loadtest/Soak60s")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
