// The random generator: numbers in [0, 1), one sequence per seed, and the
// fixed seed that tests put in place of the time of day.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms/random.h"

namespace {

std::vector<double> draw(kelvo::forms::Random& r, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(r.next());
  return v;
}

TEST(Random, NumbersLieInZeroToOneAndSpreadOverIt) {
  kelvo::forms::Random r(7);
  int low = 0;
  for (const double x : draw(r, 10000)) {
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    if (x < 0.5) ++low;
  }
  EXPECT_NEAR(low, 5000, 300);
}

TEST(Random, ASeedGivesItsSequenceAgain) {
  kelvo::forms::Random a(42);
  kelvo::forms::Random b(43);
  const std::vector<double> first = draw(a, 20);
  EXPECT_NE(draw(b, 20), first);
  a.seed(42);
  EXPECT_EQ(draw(a, 20), first);
}

TEST(Random, AFixedSeedTakesThePlaceOfTheTimeOfDayWhileItLives) {
  kelvo::forms::Random expected(1234);
  const std::vector<double> sequence = draw(expected, 10);
  {
    const kelvo::forms::FixedSeed fixed(1234);
    kelvo::forms::Random made;
    EXPECT_EQ(draw(made, 10), sequence);
    made.seedFromTimeOfDay();
    EXPECT_EQ(draw(made, 10), sequence);
  }
  kelvo::forms::Random clocked;
  EXPECT_NE(draw(clocked, 10), sequence);
}

}  // namespace
