#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "platform/com/export.h"

namespace kelvo::forms {

// A pseudo-random generator of numbers in [0, 1), as the classic toolkit's
// random function gives them. The product seeds it from the time of day;
// tests install a FixedSeed, so that the same seed, and with it the same
// sequence, comes every time.
class KELVO_FORMS_API Random {
 public:
  // Seeded from the time of day (or the fixed seed), as seedFromTimeOfDay().
  Random();
  explicit Random(std::uint64_t seed) noexcept;

  // The next number, at least 0 and below 1.
  double next() noexcept;
  void seed(std::uint64_t seed) noexcept;
  // Starts afresh from the milliseconds since midnight, or from the seed of
  // the FixedSeed installed now.
  void seedFromTimeOfDay();

 private:
  std::mt19937_64 engine_;
};

// While it lives, every generator seeded from the time of day takes `seed`
// instead. One at a time; the one before comes back when it goes.
class KELVO_FORMS_API FixedSeed {
 public:
  explicit FixedSeed(std::uint64_t seed);
  ~FixedSeed();
  FixedSeed(const FixedSeed&) = delete;
  FixedSeed& operator=(const FixedSeed&) = delete;

 private:
  std::function<std::uint64_t()> previous_;
};

}  // namespace kelvo::forms
