/*
 * Collects heap sizes and compares the lowest values of the last two quarters, failing the check
 * when the later one is too high.
 */
#include "host/validator/memory_trend.h"

#include <algorithm>

#include "host/validator/hosted_module.h"

namespace kelvo::validator {

void MemoryTrend::sample() {
  samples_.push_back(heapInUse());
}

void MemoryTrend::expectFlat() const {
  const std::size_t quarter = samples_.size() / 4;
  // With fewer than four samples a quarter is empty and has no smallest element, so nothing is
  // judged.
  if (quarter == 0) return;
  const auto floorOf = [this](std::size_t from, std::size_t to) {
    return *std::min_element(samples_.begin() + static_cast<std::ptrdiff_t>(from),
                             samples_.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // With 20 samples, `before` covers samples 10 to 14 and `after` 15 to 19.
  const std::size_t middle = samples_.size() / 2;
  const std::size_t before = floorOf(middle, middle + quarter);
  const std::size_t after = floorOf(samples_.size() - quarter, samples_.size());
  expect(after <= before + allowance_,
         "the heap grew by " + std::to_string(after - before) + " bytes over the second half of " +
             what_ + ", more than " + std::to_string(allowance_) + ": memory piled up");
}

}  // namespace kelvo::validator
