// One host message through the plug-in's MessageHandle while the monitor
// runs with every box ticked, into a shown capture list that holds N lines
// already. The messages cycle through a fixed mix of every subscribed code.
//
// The list grows by nearly a line per message; whenever it reaches 2N lines
// it is filled back to N with the timing paused, so it holds between N and
// 2N lines throughout. The event loop runs (paused as well) every 4096
// messages, so repaints happen, but never between a message and its return:
// the host's thread does not wait for a repaint.
//
// Monitor/Path/N/P is what a user waits for: the same messages with one
// pass of the event loop (the list's repaint and its scroll bar) every P
// messages, the pass timed with them; the list holds N lines and, once it
// has grown by a tenth (at least 64 passes' messages), is filled to N
// again after a pass, outside the timing. Beside it, Monitor/QListWidget/N/P:
// a QListWidget with uniform item sizes, of the capture list's size, taking
// the same lines decoded from the same messages. `bytes_per_line` is the
// growth of the process's resident size while the list fills to N lines,
// divided by N.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

#include "core/kelvo_test_code.h"
#include "core/windows.h"
#include "module/clsKelvoPlugIn.h"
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

void fill(kelvo::forms::CaptureList& list, std::int64_t lines) {
  list.clear();
  for (std::int64_t n = 0; n < lines; ++n)
    list.append("Msg_Channel_Set, Channel: " + std::to_string(n % 1024) +
                " , Value: " + std::to_string(n % 256));
}

// The mix's messages in turn.
class Messages {
 public:
  Message next() noexcept {
    const Message m = mix[at_];
    at_ = at_ + 1 == mixSize ? 0 : at_ + 1;
    return m;
  }

 private:
  std::size_t at_ = 0;
};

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
  const auto plugin = kelvo::com::make<kelvo::clsKelvoPlugIn>();
  kelvo::IKelvoPlugin& host = *plugin;
  fill(*w.capture, n);

  Messages messages;
  std::uint32_t sinceEvents = 0;
  for (auto _ : state) {
    Message m = messages.next();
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

// The process's resident size, freed heap given back first.
double residentBytes() {
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Lines past N before the list is filled to N again: a tenth of N, and at
// least 64 passes' messages. Filled again after every pass, as a small list
// would be, a list would time its line store growing back from N lines
// with every pass, which a list left to grow does once; a fill every 64
// passes makes that a 64th.
std::int64_t slackOf(std::int64_t n, std::int64_t perPass) {
  return std::max<std::int64_t>(n / 10, 64 * perPass);
}

void Monitor_Path(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const std::int64_t n = state.range(0);
  const std::int64_t perPass = state.range(1);
  kelvo::KelvoTestMessages& w = runningMonitor();
  const auto plugin = kelvo::com::make<kelvo::clsKelvoPlugIn>();
  kelvo::IKelvoPlugin& host = *plugin;
  w.capture->clear();
  QCoreApplication::processEvents();
  const double before = residentBytes();
  fill(*w.capture, n);
  QCoreApplication::processEvents();
  state.counters["bytes_per_line"] = (residentBytes() - before) / static_cast<double>(n);

  Messages messages;
  std::int64_t sincePass = 0;
  for (auto _ : state) {
    Message m = messages.next();
    benchmark::DoNotOptimize(host.MessageHandle(m.msg, m.arg1, m.arg2));
    if (++sincePass < perPass) continue;
    QCoreApplication::processEvents();
    sincePass = 0;
    if (w.capture->count() >= n + slackOf(n, perPass)) {
      state.PauseTiming();
      fill(*w.capture, n);
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
  }
  w.unload();
}

BENCHMARK(Monitor_Path)->Name("Monitor/Path")->ArgsProduct({{1000, 1000000, 10000000}, {64, 4096}});

// The monitor's lines for a QListWidget: the same decoding, every box
// ticked, into a list of plain items.
class ListWidgetMonitor {
 public:
  explicit ListWidgetMonitor(QSize size) {
    list_.setUniformItemSizes(true);
    list_.resize(size);
    list_.show();
  }

  void message(std::int32_t msg, std::int32_t arg1, std::int32_t arg2) {
    const QString a = QString::number(arg1);
    const QString b = QString::number(arg2);
    switch (msg) {
      case 3:
        return bottom("Msg_Channel_Set, Channel: " + a + " , Value: " + b);
      case 4:
        return bottom("Msg_Master_Set, Channel: " + a + " , Value: " + b);
      case 6:
        return bottom("Submaster Set, Submaster: " + a + " , Value: " + b);
      case 7:
        return bottom("Submaster Move, Submaster: " + a + " , Value: " + b);
      case 8:
        return bottom("Submaster Flash, Submaster: " + a + " , Value: " + b);
      case 9:
        return top(arg1 == 1 ? "MSG_Beat_Detected-> SoundAnalyser"
                             : "MSG_Beat_Detected-> BeatTool");
      case 14:
        return top(arg1 != 0 ? "Blackout received" : "Blackout cleared");
      case 15:
        return bottom("Msg_Channel_Send, Channel: " + a + " , Value: " + b);
      case 20:
        return bottom("Modules Changed");
      case 21:
      case 22:
        if (arg1 >= 1 && arg1 <= 7) {
          static const char* const subjects[] = {"MIDIRemote",  "Filename", "Device",
                                                 "Joystick",    "Keyboard", "DMXInRemote",
                                                 "Projekt File"};
          bottom(QString::fromUtf8(subjects[arg1 - 1]) +
                 (msg == 21 ? " has changed" : " will change"));
        }
        return;
      case 23:
        return bottom(arg1 == 1 ? "Device is selected: " + b : QString());
      case 25:
        return top("File Save received");
      case 28:
        return bottom("Msg_Effect_Speed, Speed: " + a + " , Effect: " + b);
      case 29:
        return bottom("SoundToLight an/aus");
      case 30:
        return bottom("Scenelist Go");
      case 31:
        return bottom("View changed");
      case 35:
        return top(arg1 != 0 ? "Freeze received" : "Freeze cleared");
      default:
        return;
    }
  }
  void fill(std::int64_t lines) {
    list_.clear();
    for (std::int64_t i = 0; i < lines; ++i)
      list_.addItem("Msg_Channel_Set, Channel: " + QString::number(i % 1024) +
                    " , Value: " + QString::number(i % 256));
  }
  std::int64_t count() const { return list_.count(); }

 private:
  void top(const QString& line) { list_.insertItem(0, line); }
  void bottom(const QString& line) { list_.addItem(line); }

  QListWidget list_;
};

void Monitor_QListWidget(benchmark::State& state) {
  kelvo::bench::ensureApplication();
  const std::int64_t n = state.range(0);
  const std::int64_t perPass = state.range(1);
  // The capture list's size in the monitor window.
  kelvo::KelvoTestMessages& w = runningMonitor();
  const QSize size = w.capture->size();
  w.unload();
  ListWidgetMonitor monitor(size);
  QCoreApplication::processEvents();
  const double before = residentBytes();
  monitor.fill(n);
  QCoreApplication::processEvents();
  state.counters["bytes_per_line"] = (residentBytes() - before) / static_cast<double>(n);

  Messages messages;
  std::int64_t sincePass = 0;
  for (auto _ : state) {
    const Message m = messages.next();
    monitor.message(m.msg, m.arg1, m.arg2);
    if (++sincePass < perPass) continue;
    QCoreApplication::processEvents();
    sincePass = 0;
    if (monitor.count() >= n + slackOf(n, perPass)) {
      state.PauseTiming();
      monitor.fill(n);
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
  }
}

// At every size the monitor's path is measured at; ten million lines, which
// take the plain list minutes to fill, when asked.
BENCHMARK(Monitor_QListWidget)
    ->Name("Monitor/QListWidget")
    ->ArgsProduct({{1000, 1000000}, {64, 4096}});
BENCHMARK(Monitor_QListWidget)
    ->Name("Long/Monitor/QListWidget")
    ->ArgsProduct({{10000000}, {64, 4096}});

}  // namespace
