// One host message through the plug-in's MessageHandle while the monitor
// runs with every box ticked, into a shown capture list that holds N lines
// already. The messages cycle through a fixed mix of every subscribed code.
//
// The list grows by nearly a line per message; whenever it reaches 2N lines
// it is filled back to N with the timing paused, so it holds between N and
// 2N lines throughout. The event loop runs (paused as well) every 4096
// messages, so repaints happen, but never between a message and its return:
// the host's thread does not wait for a repaint.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

#include "core/clsKelvoPlugIn.h"
#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "monitor/KelvoTestMessages.h"
#include "platform/com/object.h"

namespace {

struct Message {
  std::int32_t msg, arg1, arg2;
};

// The 21 subscribed codes in subscription order, with arguments that give
// each its line (17, 33 and 34 have none).
constexpr Message mix[] = {
    {9, 2, 0},  {15, 12, 200}, {3, 12, 200}, {22, 3, 0},  {21, 3, 0}, {14, 1, 0}, {35, 0, 0},
    {17, 1, 1}, {28, 5, 2},    {25, 0, 0},   {33, 1, 1},  {23, 1, 4}, {34, 1, 1}, {4, 1, 255},
    {20, 0, 0}, {30, 0, 0},    {8, 2, 255},  {7, 2, 128}, {6, 2, 0},  {29, 0, 0}, {31, 0, 0}};
constexpr std::size_t mixSize = sizeof mix / sizeof mix[0];

void fill(forms::CaptureList& list, std::int64_t lines) {
  list.clear();
  for (std::int64_t n = 0; n < lines; ++n)
    list.append("Msg_Channel_Set, Channel: " + std::to_string(n % 1024) +
                " , Value: " + std::to_string(n % 256));
}

// A shown monitor, running, every box ticked.
kelvo::KelvoTestMessages& runningMonitor() {
  kelvo::KelvoTestMessages& w = kelvo::theWindow<kelvo::KelvoTestMessages>();
  w.unload();
  w.show();
  for (QCheckBox* box : {w.beat.get(), w.item.get(), w.channel.get(), w.dmxin.get(), w.master.get(),
                         w.submaster.get(), w.rest.get()})
    box->click();
  w.start->click();
  return w;
}

void Monitor_Message(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const std::int64_t n = state.range(0);
  kelvo::KelvoTestMessages& w = runningMonitor();
  const auto plugin = com::make<kelvo::clsKelvoPlugIn>();
  kelvo::IKelvoPlugin& host = *plugin;
  fill(*w.capture, n);

  std::size_t next = 0;
  std::uint32_t sinceEvents = 0;
  for (auto _ : state) {
    Message m = mix[next];
    next = next + 1 == mixSize ? 0 : next + 1;
    benchmark::DoNotOptimize(host.MessageHandle(m.msg, m.arg1, m.arg2));
    if (++sinceEvents == 4096 || w.capture->count() >= 2 * n) {
      state.PauseTiming();
      if (w.capture->count() >= 2 * n) fill(*w.capture, n);
      QCoreApplication::processEvents();
      sinceEvents = 0;
      state.ResumeTiming();
    }
  }
  state.counters["lines_at_end"] = w.capture->count();
  w.unload();
}

BENCHMARK(Monitor_Message)->Name("Monitor/Message")->Arg(1000)->Arg(1000000);

}  // namespace
