#include "host/channel_output.h"

#include <algorithm>
#include <string>

#include "platform/com/error.h"

namespace host {

void ChannelOutput::checkChannel(int channel) {
  if (channel < 1 || channel > channelCount) {
    throw com::Error(com::codes::hostError, "channel " + std::to_string(channel) +
                                                " is out of range 1.." +
                                                std::to_string(channelCount));
  }
}

void ChannelOutput::checkValue(int value) {
  if (value < 0 || value > 255) {
    throw com::Error(com::codes::hostError,
                     "value " + std::to_string(value) + " is out of range 0..255");
  }
}

void ChannelOutput::setDesk(int channel, int value) {
  checkChannel(channel);
  checkValue(value);
  desk_[static_cast<std::size_t>(channel - 1)] = static_cast<std::uint8_t>(value);
}

int ChannelOutput::desk(int channel) const {
  checkChannel(channel);
  return desk_[static_cast<std::size_t>(channel - 1)];
}

void ChannelOutput::setSource(int source, int channel, std::optional<int> value) {
  checkChannel(channel);
  if (value) {
    checkValue(*value);
    sources_[source].values[channel] = *value;
  } else {
    sources_[source].values.erase(channel);
  }
}

void ChannelOutput::setSourceActive(int source, bool active) {
  sources_[source].active = active;
}

void ChannelOutput::removeSource(int source) {
  sources_.erase(source);
}

int ChannelOutput::mixed(int channel) const {
  int v = desk_[static_cast<std::size_t>(channel - 1)];
  for (const auto& [id, source] : sources_) {
    if (!source.active) continue;
    if (auto it = source.values.find(channel); it != source.values.end())
      v = std::max(v, it->second);
  }
  return v;
}

int ChannelOutput::value(int channel) const {
  checkChannel(channel);
  if (blackout_) return 0;
  if (frozen_) return (*frozen_)[static_cast<std::size_t>(channel - 1)];
  return mixed(channel);
}

void ChannelOutput::setFreeze(bool on) {
  if (!on) {
    frozen_.reset();
    return;
  }
  if (frozen_) return;
  std::array<std::uint8_t, channelCount> held{};
  for (int c = 1; c <= channelCount; ++c)
    held[static_cast<std::size_t>(c - 1)] = static_cast<std::uint8_t>(mixed(c));
  frozen_ = held;
}

}  // namespace host
