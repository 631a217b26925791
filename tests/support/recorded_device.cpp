/*
 * Answers a device's channel lookup by turning a 1-based number into a position in the stored
 * records.
 */
#include "tests/support/recorded_device.h"

namespace kelvo::testing {

DeviceDefaults::DeviceDefaults(std::shared_ptr<HostState> state, DeviceData data)
    : RecordedBehaviour(std::move(state), "HostDevice"), data_(std::move(data)) {}

ChannelInfo DeviceDefaults::Channel(std::int32_t n) const {
  // With 3 channels, 3 reads index 2, while 0 and 4 give a default record. Testing n < 1 first
  // keeps a negative from becoming a huge size in the cast.
  if (n < 1 || static_cast<std::size_t>(n) > data_.channels.size()) return ChannelInfo{};
  return data_.channels[static_cast<std::size_t>(n - 1)];
}

}  // namespace kelvo::testing
