#include "host/validator/memory_trend.h"

#include "host/validator/hosted_module.h"

namespace kelvo::validator {

void MemoryTrend::sample() {
  samples_.push_back(heapInUse());
}

void MemoryTrend::expectFlat() const {
  if (samples_.size() < 2) return;
  const std::size_t half = samples_.size() / 2;
  const std::size_t from = samples_[half - 1];
  const std::size_t to = samples_.back();
  expect(to <= from + allowance, "the heap grew by " + std::to_string(to - from) +
                                     " bytes over the second half of " + what_ + ", more than " +
                                     std::to_string(allowance) + ": memory piled up");
}

}  // namespace kelvo::validator
