// A rig from RDM against an olad of the benchmark's own whose Dummy plugin
// makes N moving lights, as the DMX tests start it. Rig/N reads everything
// the fixture view shows of each responder and makes the rig's devices
// (discoverRig, as --rig-rdm and the Rig menu do); Discovery/N is olad's
// full discovery of their UIDs alone, the floor under it. ms_per_responder
// of Rig at 25, 100 and 200 says whether the cost grows faster than the
// number of responders. ClickDuringDiscovery/N measures how long the window's event
// loop takes to answer a posted click while the fixture view rediscovers N
// responders on its thread (its worst and median answer); ViewAction/N one
// action of the view among N fixtures, from the click to the answer shown.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "host/dmx/rdm_client.h"
#include "host/dmx/rdm_discovery.h"
#include "host/host.h"
#include "host/window/fixture_view.h"
#include "host/window/main_window.h"
#include "host/window/rdm_menu.h"
#include "tests/host/ola_daemon.h"

namespace {

using Clock = std::chrono::steady_clock;
using kelvo::testing::DummyResponders;
using kelvo::testing::OlaDaemon;
constexpr std::uint32_t universe = 1;

double smallest(const std::vector<double>& runs) {
  return *std::min_element(runs.begin(), runs.end());
}

// An olad with `lights` moving lights on universe 1, or why there is none.
std::unique_ptr<OlaDaemon> daemonWith(benchmark::State& state, int lights) {
  if (const auto why = OlaDaemon::unavailable()) {
    state.SkipWithError(why->c_str());
    return nullptr;
  }
  auto daemon = std::make_unique<OlaDaemon>(DummyResponders{.movingLights = lights});
  if (!daemon->running() || !daemon->patch(universe)) {
    state.SkipWithError("olad did not start");
    return nullptr;
  }
  return daemon;
}

void rig(benchmark::State& state) {
  const int lights = static_cast<int>(state.range(0));
  const auto daemon = daemonWith(state, lights);
  if (!daemon) return;
  std::size_t devices = 0;
  Clock::duration total{};
  const auto quiet = [](const std::string&) {};
  for (auto _ : state) {
    const auto begin = Clock::now();
    devices = kelvo::host::discoverRig(daemon->port(), universe, quiet).devices.size();
    total += Clock::now() - begin;
  }
  if (devices != static_cast<std::size_t>(lights)) state.SkipWithError("a light is missing");
  state.counters["ms_per_responder"] = std::chrono::duration<double, std::milli>(total).count() /
                                       static_cast<double>(state.iterations() * lights);
}
BENCHMARK(rig)
    ->Name("Rdm/Rig")
    ->Arg(25)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->ComputeStatistics("min", smallest);

void discovery(benchmark::State& state) {
  const int lights = static_cast<int>(state.range(0));
  const auto daemon = daemonWith(state, lights);
  if (!daemon) return;
  kelvo::host::RdmClient client(daemon->port(), universe);
  std::size_t found = 0;
  for (auto _ : state) found = client.discover().size();
  if (found != static_cast<std::size_t>(lights)) state.SkipWithError("a light is missing");
}
BENCHMARK(discovery)->Name("Rdm/Discovery")->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

void clickDuringDiscovery(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const int lights = static_cast<int>(state.range(0));
  const auto daemon = daemonWith(state, lights);
  if (!daemon) return;
  kelvo::host::Host host;
  host.setReporter([](const std::string&) {});
  kelvo::host::window::MainWindow main(host, kelvo::host::window::MainWindow::Memory::Forget);
  kelvo::host::window::RdmMenu menu(host, main, daemon->port());
  kelvo::host::window::FixtureView& view = menu.showFixtures(universe);
  std::vector<double> answers;
  for (auto _ : state) {
    view.rediscover();
    // A click posted every 2 ms while the view's discovery runs.
    while (view.busy()) {
      const auto posted = Clock::now();
      bool answered = false;
      QTimer::singleShot(0, &main, [&] {
        answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - posted).count());
        answered = true;
      });
      while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      QEventLoop pause;
      QTimer::singleShot(2, &pause, &QEventLoop::quit);
      pause.exec();
    }
  }
  QCoreApplication::processEvents();
  if (view.table().rowCount() != lights) state.SkipWithError("a light is missing");
  if (answers.empty()) return;
  std::sort(answers.begin(), answers.end());
  state.counters["worst_answer_ms"] = answers.back();
  state.counters["median_answer_ms"] = answers[answers.size() / 2];
}
BENCHMARK(clickDuringDiscovery)
    ->Name("Rdm/ClickDuringDiscovery")
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ComputeStatistics("min", smallest);

// One action of the fixture view among N fixtures, from the click to the
// fixture's answer shown and the rig following: identify on and off by
// turns on the middle fixture.
void viewAction(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const int lights = static_cast<int>(state.range(0));
  const auto daemon = daemonWith(state, lights);
  if (!daemon) return;
  kelvo::host::Host host;
  host.setReporter([](const std::string&) {});
  kelvo::host::window::MainWindow main(host, kelvo::host::window::MainWindow::Memory::Forget);
  kelvo::host::window::RdmMenu menu(host, main, daemon->port());
  kelvo::host::window::FixtureView& view = menu.showFixtures(universe);
  const auto settle = [&view] {
    while (view.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
  };
  settle();
  bool on = false;
  for (auto _ : state) {
    view.identify(lights / 2, on = !on);
    settle();
  }
  if (!view.answer().endsWith(on ? "identify state: on" : "identify state: off")) {
    state.SkipWithError(("the fixture answered " + view.answer().toStdString()).c_str());
  }
}
BENCHMARK(viewAction)
    ->Name("Rdm/ViewAction")
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->ComputeStatistics("min", smallest);

}  // namespace
