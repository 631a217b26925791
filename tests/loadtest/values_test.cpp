// The values a long run writes: 0 to 255, with both ends half as likely as
// any value between, as rounding a number in [0, 1) times 255 gives them.

#include <algorithm>
#include <array>
#include <cstdint>

#include "tests/loadtest/performance_fixture.h"

namespace kelvo::testing {
namespace {

TEST_F(PerformanceTest, ValuesCoverTheByteWithHalfAsManyAtEitherEnd) {
  constexpr int ticks = 100000;
  w.CPause->setListIndex(0);
  w.CDauer->setListIndex(KelvoTestPerformance::noEndEntry);
  w.CUser->setListIndex(3);
  w.BStart->click();
  for (int n = 0; n < ticks; n += 1000) {
    step(1000);
    host.clearCalls();
  }
  w.BStop->click();
  ASSERT_EQ(writes.size(), static_cast<std::size_t>(ticks));

  std::array<int, 256> seen{};
  for (const Write& write : writes) {
    ASSERT_GE(write.value, 0);
    ASSERT_LE(write.value, 255);
    ++seen[static_cast<std::size_t>(write.value)];
  }
  const double middle = static_cast<double>(ticks - seen[0] - seen[255]) / 254.0;
  // About 196 writes of each end against 392 of a middle value: six
  // standard deviations either side.
  for (const int end : {seen[0], seen[255]}) {
    EXPECT_GT(end / middle, 0.3);
    EXPECT_LT(end / middle, 0.7);
  }
  EXPECT_GT(*std::min_element(seen.begin() + 1, seen.end() - 1), 0);
}

}  // namespace
}  // namespace kelvo::testing
