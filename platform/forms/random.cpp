#include "platform/forms/random.h"

#include <utility>

#include <QTime>

namespace kelvo::forms {

namespace {

std::uint64_t millisecondsSinceMidnight() {
  return static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay());
}

// Where seeds "from the time of day" come from: the clock, or a fixed seed.
std::function<std::uint64_t()>& seedSource() {
  static std::function<std::uint64_t()> source = millisecondsSinceMidnight;
  return source;
}

}  // namespace

Random::Random() {
  seedFromTimeOfDay();
}

Random::Random(std::uint64_t seed) noexcept : engine_(seed) {}

double Random::next() noexcept {
  // The top 53 bits make a double in [0, 1) with every value equally likely.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void Random::seed(std::uint64_t seed) noexcept {
  engine_.seed(seed);
}

void Random::seedFromTimeOfDay() {
  engine_.seed(seedSource()());
}

FixedSeed::FixedSeed(std::uint64_t seed)
    : previous_(std::exchange(seedSource(), [seed] { return seed; })) {}

FixedSeed::~FixedSeed() {
  seedSource() = std::move(previous_);
}

}  // namespace kelvo::forms
