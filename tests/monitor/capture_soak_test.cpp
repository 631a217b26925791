// A monitor that captures a million messages keeps each line in little more
// than its text: the heap grows by at most 16 bytes a line beyond the text
// (bench/monitor_bench.cpp's Monitor/Path runs to ten million lines).

#include <QCoreApplication>

#include "tests/monitor/monitor_fixture.h"
#include "tests/support/soak.h"

namespace kelvo::testing {
namespace {

using MonitorSoakTest = MonitorTest;

TEST_F(MonitorSoakTest, AMillionLinesTakeAtMostSixteenBytesEachBeyondTheirText) {
  tickAll();
  click(w.start);
  w.capture->clear();
  QCoreApplication::processEvents();
  // Channel, submaster, selection and beat messages: lines at the bottom
  // and at the top.
  const std::int32_t codes[] = {3, 7, 23, 9};
  constexpr int messages = 1000000;
  const GrowthMark mark;
  for (int i = 0; i < messages; ++i) {
    message(codes[i % 4], i % 1024 + 1, i % 256);
    if (i % 4096 == 0) QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  const long long grown = mark.bytes();

  const int lines = w.capture->count();
  ASSERT_GE(lines, messages / 2);
  long long text = 0;
  for (int i = 0; i < lines; ++i) text += static_cast<long long>(w.capture->line(i).size());
  EXPECT_LE(grown - text, 16LL * lines)
      << grown << " bytes for " << lines << " lines of " << text << " bytes of text";
}

}  // namespace
}  // namespace kelvo::testing
