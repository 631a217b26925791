// One more line into a capture list that holds N lines already, at the top
// and at the bottom, against the same inserts into a plain QListWidget.
//
// An iteration is a burst of lines followed by one pass of the event loop,
// as when the host delivers several messages between two repaints: the
// repaint and relayout that the inserts cause are counted with them.
// `insert` is the time per line; `bytes_per_line` the heap that N lines take
// in a shown list, divided by N (both lists measured alike, with mallinfo2).

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

#include "platform/forms/capture_list.h"

namespace {

constexpr int burst = 100;

// A line as the monitor writes them, numbered so that no two are alike.
std::string lineText(std::int64_t n) {
  return "Msg_Channel_Set, Channel: " + std::to_string(n % 1024) + " , Value: " + std::to_string(n);
}

std::size_t heapInUse() {
  return mallinfo2().uordblks;
}

enum class Where { Top, Bottom };

struct CaptureTarget {
  std::unique_ptr<kelvo::forms::CaptureList> list =
      std::make_unique<kelvo::forms::CaptureList>(nullptr, "capture");
  Where where;
  void add(const std::string& s) {
    if (where == Where::Top) {
      list->insertTop(s);
    } else {
      list->append(s);
    }
  }
  void clear() { list->clear(); }
  std::size_t count() const { return static_cast<std::size_t>(list->count()); }
  QWidget* widget() { return list.get(); }
};

struct ListWidgetTarget {
  std::unique_ptr<QListWidget> list = std::make_unique<QListWidget>();
  Where where;
  void add(const std::string& s) {
    const QString text = QString::fromStdString(s);
    if (where == Where::Top) {
      list->insertItem(0, text);
    } else {
      list->addItem(text);
    }
  }
  void clear() { list->clear(); }
  std::size_t count() const { return static_cast<std::size_t>(list->count()); }
  QWidget* widget() { return list.get(); }
};

template <class Target>
void fill(Target& target, std::size_t n) {
  target.clear();
  for (std::size_t i = 0; i < n; ++i) target.add(lineText(static_cast<std::int64_t>(i)));
  QCoreApplication::processEvents();
}

template <class Target>
void insertBench(benchmark::State& state, Where where) {
  kelvo::bench::ensureApplication();
  const auto n = static_cast<std::size_t>(state.range(0));
  // The list grows from N by at most a tenth (at least 1000 lines) before it
  // is filled to N again, outside the timing.
  const std::size_t slack = std::max<std::size_t>(n / 10, 1000);

  Target target{.where = where};
  target.widget()->resize(640, 480);
  target.widget()->show();
  QCoreApplication::processEvents();
  const std::size_t heapBefore = heapInUse();
  fill(target, n);
  const double bytesPerLine =
      static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(n);

  std::int64_t next = static_cast<std::int64_t>(n);
  for (auto _ : state) {
    for (int i = 0; i < burst; ++i) target.add(lineText(next++));
    QCoreApplication::processEvents();
    if (target.count() > n + slack) {
      state.PauseTiming();
      fill(target, n);
      state.ResumeTiming();
    }
  }
  state.counters["insert"] = benchmark::Counter(
      burst, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_line"] = bytesPerLine;
}

void captureTop(benchmark::State& state) {
  insertBench<CaptureTarget>(state, Where::Top);
}
void captureBottom(benchmark::State& state) {
  insertBench<CaptureTarget>(state, Where::Bottom);
}
void listWidgetBottom(benchmark::State& state) {
  insertBench<ListWidgetTarget>(state, Where::Bottom);
}

}  // namespace

// Every size at which the capture list is measured has its anchor.
BENCHMARK(captureTop)->Name("CaptureList/Top")->Arg(1000)->Arg(1000000)->Arg(10000000);
BENCHMARK(captureBottom)->Name("CaptureList/Bottom")->Arg(1000)->Arg(1000000)->Arg(10000000);
// The plain list's cheapest insert, the append, is the one compared; at ten
// million lines one run takes a minute and a half, so it runs when asked.
BENCHMARK(listWidgetBottom)->Name("CaptureList/QListWidget")->Arg(1000)->Arg(1000000);
BENCHMARK(listWidgetBottom)->Name("Long/CaptureList/QListWidget")->Arg(10000000);
