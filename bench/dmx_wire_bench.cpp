// The host's DMX output as it reaches olad: a daemon of the benchmark's own
// (as the DMX tests start it: the olad user, a loopback port, the Dummy
// plugin only, no web server, no service announcement), the host's DMX link
// sending universe 1, and an OLA client registered for that universe
// timing each frame that comes. The desk's channels 1 and 2 take a new
// count every 5 ms from the millisecond timer; with a console rate, a
// console sends universe 3 that often from a thread of its own, channel 100
// changing in each frame, and the link moves the desk with it, as
// --dmx-in does.
//
// frames_per_s is the frames that came over the run's time, max_gap_ms the
// longest time between two, min_gap_ms the shortest (the wire allows 44 a
// second, a frame every 22.73 ms); latency_ms is the longest time from a
// desk change to the first frame that holds it or a later change, as the
// client receives it, host_latency_ms the same to the moment the host's
// sender hands that frame to OLA's client. What lies between the two is
// olad's: the host's socket write, the daemon's passing the frame on and
// the client's read.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"
#include "host/dmx/link.h"
#include "host/dmx/ola.h"
#include "host/host.h"
#include "platform/forms/timer.h"
#include "tests/host/ola_daemon.h"
#include "tests/host/ola_frames.h"

namespace {

using Clock = std::chrono::steady_clock;
using kelvo::testing::OlaDaemon;
using kelvo::testing::OlaFrames;
constexpr std::uint32_t outUniverse = 1;
constexpr std::uint32_t consoleUniverse = 3;
constexpr auto runTime = std::chrono::seconds(3);
constexpr int deskPeriodMs = 5;

// Sends a frame to the universe `hz` times a second on a grid of the
// steady clock until it goes.
class Console {
 public:
  Console(std::uint16_t port, int hz)
      : thread_([port, hz](const std::stop_token& stop) { run(stop, port, hz); }) {}

 private:
  static void run(const std::stop_token& stop, std::uint16_t port, int hz) {
    ola::client::StreamingClient::Options options;
    options.auto_start = false;
    options.server_port = port;
    ola::client::StreamingClient client(options);
    if (!client.Setup()) return;
    ola::DmxBuffer frame;
    frame.Blackout();
    const auto period = std::chrono::nanoseconds(1'000'000'000 / hz);
    auto due = Clock::now();
    for (std::uint8_t count = 0; !stop.stop_requested(); ++count) {
      frame.SetChannel(99, count);
      if (!client.SendDmx(consoleUniverse, frame)) return;
      due += period;
      std::this_thread::sleep_until(due);
    }
  }

  std::jthread thread_;
};

// The frames the host's sender handed to OLA's client, with the time each
// began to go out, channels 1 and 2 of each.
class SentFrames {
 public:
  void add(const kelvo::host::DmxOutput::Frame& frame, Clock::time_point at) {
    const std::lock_guard lock(mutex_);
    frames_.push_back({at, {frame[0], frame[1]}});
  }
  std::vector<OlaFrames::Frame> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(frames_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<OlaFrames::Frame> frames_;
};

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The longest time from a desk change to the first frame that holds it or
// a later one (change i put i into channels 1 and 2, low byte first).
Clock::duration latency(const std::vector<OlaFrames::Frame>& frames,
                        const std::vector<Clock::time_point>& changes) {
  Clock::duration longest{};
  std::size_t delivered = 0;  // the changes before this one are in a frame that came
  for (const OlaFrames::Frame& frame : frames) {
    if (frame.levels.size() < 2) continue;
    const std::size_t held = frame.levels[0] | (frame.levels[1] << 8);
    for (; delivered <= held && delivered < changes.size(); ++delivered) {
      longest = std::max(longest, frame.at - changes[delivered]);
    }
  }
  return longest;
}

void wire(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  if (const auto why = OlaDaemon::unavailable()) {
    state.SkipWithError(why->c_str());
    return;
  }
  const OlaDaemon daemon;
  OlaFrames frames(daemon.port(), outUniverse);
  if (!daemon.running() || !frames.registered()) {
    state.SkipWithError("olad did not start or refused the universe");
    return;
  }
  kelvo::host::Host host;
  host.setReporter([](const std::string&) {});
  kelvo::host::DmxSettings settings;
  settings.port = daemon.port();
  settings.outUniverses = {outUniverse};
  const int consoleHz = static_cast<int>(state.range(0));
  if (consoleHz > 0) settings.inUniverse = consoleUniverse;
  kelvo::host::DmxConnection connection(settings, [](const std::string&) {});
  SentFrames sent;
  kelvo::host::DmxLink link(
      host, connection, [](const std::string&) {},
      [&sent](const kelvo::host::DmxOutput::Frame& frame, Clock::time_point at) {
        sent.add(frame, at);
      });
  std::unique_ptr<Console> console;
  if (consoleHz > 0) console = std::make_unique<Console>(daemon.port(), consoleHz);
  {
    // The link connects and the first frames come.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
  }

  double perSecond = 0;
  Clock::duration longestGap{};
  Clock::duration shortestGap = Clock::duration::max();
  Clock::duration longestLatency{};
  Clock::duration longestHostLatency{};
  for (auto _ : state) {
    std::vector<Clock::time_point> changes;
    host.desk(1, 0);
    host.desk(2, 0);
    changes.push_back(Clock::now());
    frames.take();
    sent.take();
    kelvo::forms::MsTimer desk;
    desk.setInterval(deskPeriodMs);
    QEventLoop loop;
    kelvo::forms::onTick(&desk, [&](std::int64_t) {
      const int count = static_cast<int>(changes.size());
      host.desk(1, count & 0xff);
      host.desk(2, (count >> 8) & 0xff);
      changes.push_back(Clock::now());
    });
    desk.setEnabled(true);
    QTimer::singleShot(runTime, &loop, &QEventLoop::quit);
    loop.exec();
    desk.setEnabled(false);
    const std::vector<OlaFrames::Frame> came = frames.take();
    const std::optional<OlaFrames::Rate> rate = OlaFrames::rate(came);
    if (!rate) {
      state.SkipWithError("no frames reached olad");
      return;
    }
    perSecond += rate->perSecond;
    longestGap = std::max(longestGap, rate->longestGap);
    shortestGap = std::min(shortestGap, rate->shortestGap);
    longestLatency = std::max(longestLatency, latency(came, changes));
    longestHostLatency = std::max(longestHostLatency, latency(sent.take(), changes));
  }
  state.counters["frames_per_s"] = perSecond / static_cast<double>(state.iterations());
  state.counters["max_gap_ms"] = ms(longestGap);
  state.counters["min_gap_ms"] = ms(shortestGap);
  state.counters["latency_ms"] = ms(longestLatency);
  state.counters["host_latency_ms"] = ms(longestHostLatency);
}
BENCHMARK(wire)
    ->Name("Dmx/Wire")
    ->ArgName("console_hz")
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
