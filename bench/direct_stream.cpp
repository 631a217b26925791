/*
 * Keeps channel values in a fixed array behind the interface; reads and writes share one index
 * calculation.
 */
#include "bench/direct_stream.h"

#include <array>
#include <cstddef>

namespace kelvo::bench {

namespace {

class Stream final : public DirectStream {
 public:
  void setChannel(std::int32_t channel, std::int32_t value, bool flag) override {
    // A false flag overwrites the old value with 0.
    values_[slot(channel)] = flag ? value : 0;
  }
  std::int32_t channel(std::int32_t channel) const override { return values_[slot(channel)]; }

 private:
  static constexpr std::size_t channelCount = 1024;
  static std::size_t slot(std::int32_t channel) {
    // Wrapping keeps any number inside the array: 1024 lands in slot 0, -1 in 1023.
    return static_cast<std::size_t>(channel) % channelCount;
  }
  std::array<std::int32_t, channelCount> values_{};
};

}  // namespace

std::unique_ptr<DirectStream> makeDirectStream() {
  return std::make_unique<Stream>();
}

}  // namespace kelvo::bench
