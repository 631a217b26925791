// What the host's DMX output adds to a channel write at 0 ms pause: the
// plug-in's stream written through the host by name (UserInteraction, then
// SetChannel), one write per tick of a 0 ms millisecond timer that is off
// while its tick works, as the load test does; with output:1 the DMX output
// hands each changed frame to the sender's thread from the same event loop,
// as DmxOutput::start runs it (the sender keeps the wire's rate;
// frames_handed_per_s counts what it was handed), to an olad of the
// benchmark's own, as the DMX tests start it (how often the output hands a
// frame on depends on when the sender's next frame goes out). What the
// output adds to a write is write_ns of output:1 over output:0's. Frame is
// the cost of building and handing on one frame that changed.

#include <chrono>
#include <cstdint>
#include <optional>

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "host/dmx/output.h"
#include "host/dmx/sender.h"
#include "host/host.h"
#include "platform/com/late_bound.h"
#include "platform/forms/timer.h"
#include "tests/host/ola_daemon.h"

namespace {

using Clock = std::chrono::steady_clock;
using kelvo::testing::OlaDaemon;
constexpr int writesPerRun = 20000;

// Writes the stream writesPerRun times, one write a tick; answers the time.
Clock::duration writeRun(const kelvo::com::Variant& stream) {
  kelvo::forms::MsTimer timer;
  QEventLoop loop;
  int written = 0;
  timer.setInterval(0);
  kelvo::forms::onTick(&timer, [&](std::int64_t) {
    timer.setEnabled(false);
    kelvo::com::call(stream, "UserInteraction");
    // Every pass over the channels gives them other levels: the output changes.
    kelvo::com::call(stream, "SetChannel", static_cast<std::int16_t>(written % 1024 + 1),
                     static_cast<std::int16_t>((written / 1024 + 1) % 256), true);
    if (++written == writesPerRun) {
      loop.quit();
      return;
    }
    timer.setEnabled(true);
  });
  const auto begin = Clock::now();
  timer.setEnabled(true);
  loop.exec();
  return Clock::now() - begin;
}

void writeAtZeroPause(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  if (const auto why = OlaDaemon::unavailable()) {
    state.SkipWithError(why->c_str());
    return;
  }
  const OlaDaemon daemon;
  if (!daemon.running()) {
    state.SkipWithError("olad did not start");
    return;
  }
  kelvo::host::Host host;
  host.setReporter([](const std::string&) {});
  host.loadModule(KELVO_MODULE);
  const kelvo::com::Variant stream(host.plugins().front()->stream());
  kelvo::host::DmxSender sender(
      daemon.port(), {1, 2}, {}, [](const kelvo::host::DmxSideState&) {},
      [](const std::string&) {});
  std::int64_t framesHanded = 0;
  std::optional<kelvo::host::DmxOutput> output;
  if (state.range(0) == 1) {
    output.emplace(host.state().output, [&](const kelvo::host::DmxOutput::Frame& frame) {
      ++framesHanded;
      return sender.post(frame);
    });
    output->start();
  }
  // The link's once-a-second timer runs either way: the event loop looks
  // at timers, as any host's does.
  QTimer rate;
  rate.start(1000);
  Clock::duration total{};
  for (auto _ : state) {
    const auto run = writeRun(stream);
    state.SetIterationTime(std::chrono::duration<double>(run).count());
    total += run;
  }
  state.counters["write_ns"] = std::chrono::duration<double, std::nano>(total).count() /
                               static_cast<double>(state.iterations() * writesPerRun);
  state.counters["frames_handed_per_s"] =
      static_cast<double>(framesHanded) / std::chrono::duration<double>(total).count();
}
BENCHMARK(writeAtZeroPause)
    ->Name("Dmx/WriteAtZeroPause")
    ->ArgName("output")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10);

void frame(benchmark::State& state) {
  // The active tool's stream holds every channel, as after a load test's
  // first pass.
  kelvo::host::ChannelOutput output;
  for (int c = 1; c <= kelvo::host::ChannelOutput::channelCount; ++c)
    output.setStream(1, c, c % 256);
  output.activate(1);
  std::uint64_t handed = 0;
  kelvo::host::DmxOutput dmx(output, [&](const kelvo::host::DmxOutput::Frame&) {
    ++handed;
    return kelvo::host::DmxOutput::Clock::time_point{};
  });
  auto now = Clock::now();
  int level = 0;
  for (auto _ : state) {
    output.setDesk(1, level = (level + 1) % 256);  // a change, so every tick hands a frame on
    now += kelvo::host::DmxOutput::shortestGap;
    benchmark::DoNotOptimize(dmx.tick(now));
  }
  if (handed != static_cast<std::uint64_t>(state.iterations())) {
    state.SkipWithError("a frame was not handed on");
  }
}
BENCHMARK(frame)->Name("Dmx/Frame");

}  // namespace
