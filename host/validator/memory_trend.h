#pragma once

// Whether the heap stays flat over a repeated run, from samples of the
// bytes in use taken at even steps of it (samplesPerRun). The first half is
// the warm-up: the toolkit's and the loader's caches fill there (a hundred
// load cycles of KelvoTest.so grow the heap by some 130 KiB over the first
// 50 cycles, by under 2 KiB over the last 50). A shown window's pictures
// come and go between samples, so each quarter is judged by its floor, its
// smallest sample: the floor of the last quarter may lie above that of the
// third by the allowance at most. With 32 KiB, a hundred load cycles catch
// a leak of some 1.3 KiB per cycle; with 128 KiB (windows shown and hidden
// move the toolkit's own heap by tens of KiB) the long walk catches one of
// about 130 bytes a step and the storm one of 2 bytes a message.
// Under an allocator that does not tell (the address sanitizer's) every
// sample reads 0 and the heap counts as flat; the sanitizer's leak check
// takes over there.

#include <cstddef>
#include <string>
#include <vector>

#include "host/validator/check.h"

namespace kelvo::validator {

class MemoryTrend {
 public:
  static constexpr int samplesPerRun = 20;

  // `allowance`: the bytes the floor may rise.
  MemoryTrend(std::string what, std::size_t allowance)
      : what_(std::move(what)), allowance_(allowance) {}

  void sample();
  // Fails the check with the growth when the heap grew beyond the allowance.
  void expectFlat() const;

 private:
  std::string what_;
  std::size_t allowance_;
  std::vector<std::size_t> samples_;
};

}  // namespace kelvo::validator
