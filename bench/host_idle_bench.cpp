// The host left idle as a user has it: the plug-in given to the reference
// host with its tool window shown, the host's main window shown (on the
// offscreen platform) with every panel, and nothing else happening for five
// seconds.
//
// Host/Idle reports cpu_percent, the process's processor time over the
// wall-clock time of the run in percent of one core (the target is under
// 0.2), and wakeups_per_second, how often the process gave up the processor
// and was woken again: a window that polls shows as its rate.

#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "bench/bench_plugin.h"
#include "host/host.h"
#include "host/program/running_host.h"
#include "platform/forms/message_box.h"

namespace {

constexpr int idleMs = 5000;

double processCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long voluntarySwitches() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

void hostIdle(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  kelvo::bench::adoptPlugin(host);
  kelvo::bench::showToolWindows(host);
  double cpu = 0;
  double seconds = 0;
  long switches = 0;
  {
    kelvo::host::RunningHost running(host, kelvo::host::window::MainWindow::Memory::Forget);
    // Shown, laid out and painted before the idle time begins.
    for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
    for (auto _ : state) {
      QEventLoop loop;
      QTimer::singleShot(idleMs, Qt::PreciseTimer, &loop, [&loop] { loop.quit(); });
      const double cpuAtStart = processCpuSeconds();
      const long switchesAtStart = voluntarySwitches();
      QElapsedTimer clock;
      clock.start();
      loop.exec();
      seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
      cpu = processCpuSeconds() - cpuAtStart;
      switches = voluntarySwitches() - switchesAtStart;
    }
  }
  state.counters["cpu_percent"] = 100 * cpu / seconds;
  state.counters["wakeups_per_second"] = static_cast<double>(switches) / seconds;
  for (const auto& plugin : host.plugins()) {
    if (plugin->hasTool()) plugin->unloadWindow();
  }
  host.shutdown();
}

}  // namespace

BENCHMARK(hostIdle)->Name("Host/Idle")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
