#pragma once

// Whether the heap stays flat over a repeated run: samples of the bytes in
// use at even steps of the run. The first half is the warm-up (the
// toolkit's and the loader's caches fill there: a hundred load cycles of
// KelvoTest.so grow the heap by some 130 KiB over the first 50 cycles and
// by under 2 KiB over the last 50); from the middle sample to the last the
// heap may grow by the allowance at most, so a leak of some 700 bytes per
// cycle of a 50-cycle half is caught. Under an allocator that
// does not tell (the address sanitizer's), every sample reads 0 and the
// heap counts as flat; the sanitizer's leak check takes over there.

#include <cstddef>
#include <string>
#include <vector>

#include "host/validator/check.h"

namespace kelvo::validator {

class MemoryTrend {
 public:
  static constexpr std::size_t allowance = 32 * 1024;

  explicit MemoryTrend(std::string what) : what_(std::move(what)) {}

  void sample();
  // Fails the check with the growth when the heap grew beyond the allowance.
  void expectFlat() const;

 private:
  std::string what_;
  std::vector<std::size_t> samples_;
};

}  // namespace kelvo::validator
