#pragma once

#include <cstdint>

namespace kelvo::com {

// The component model's 16-bit boolean: true is -1, false 0, and any other
// non-zero value a host may store reads as true. A distinct type, so that a
// member's signature never mistakes a flag for a 16-bit integer.
class Bool16 {
 public:
  constexpr Bool16() noexcept = default;
  constexpr Bool16(bool value) noexcept : raw_(value ? -1 : 0) {}
  // A stored 16-bit value, kept as it is.
  static constexpr Bool16 fromRaw(std::int16_t raw) noexcept {
    Bool16 b;
    b.raw_ = raw;
    return b;
  }

  constexpr std::int16_t raw() const noexcept { return raw_; }
  constexpr bool isTrue() const noexcept { return raw_ != 0; }
  // The stored value, so a flag compares with -1 and 0 as it always has.
  constexpr operator std::int16_t() const noexcept { return raw_; }

 private:
  std::int16_t raw_ = 0;
};

}  // namespace kelvo::com
