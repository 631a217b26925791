/*
 * Mixes the output so that the highest value wins, and checks the channels, values and submaster
 * numbers it is given. Desk, streams and submasters are stored apart and combined only when
 * needed, so removing one source brings back what the others still hold. A read meets blackout
 * first, then freeze, then the live mix. Setters keep changing the sources during blackout or
 * freeze, and the changes show once both are off.
 */
#include "host/channel_output.h"

#include <algorithm>
#include <string>

#include "platform/com/error.h"

namespace kelvo::host {

namespace {

void checkRange(const char* what, int number, int low, int high) {
  if (number < low || number > high) {
    throw com::Error(com::codes::hostError, std::string(what) + " " + std::to_string(number) +
                                                " is outside " + std::to_string(low) + ".." +
                                                std::to_string(high));
  }
}

}  // namespace

void ChannelOutput::checkChannel(int channel) {
  checkRange("channel", channel, 1, channelCount);
}

void ChannelOutput::checkValue(int value) {
  checkRange("value", value, 0, 255);
}

void ChannelOutput::checkSubmaster(int submaster) {
  checkRange("submaster", submaster, 1, submasterCount);
}

void ChannelOutput::setDesk(int channel, int value) {
  checkChannel(channel);
  checkValue(value);
  desk_[slot(channel)] = static_cast<std::uint8_t>(value);
  active_.reset();
}

void ChannelOutput::setStream(int stream, int channel, int value) {
  checkChannel(channel);
  checkValue(value);
  // Creates the stream on its first write but does not activate it. A stored 0 still counts as a
  // held channel until resetStream erases it.
  streams_[stream][channel] = value;
}

void ChannelOutput::resetStream(int stream, int channel) {
  checkChannel(channel);
  if (auto it = streams_.find(stream); it != streams_.end()) it->second.erase(channel);
}

std::optional<int> ChannelOutput::stream(int stream, int channel) const {
  checkChannel(channel);
  const auto it = streams_.find(stream);
  if (it == streams_.end()) return std::nullopt;
  const auto value = it->second.find(channel);
  if (value == it->second.end()) return std::nullopt;
  return value->second;
}

int ChannelOutput::streamChannels(int stream) const {
  const auto it = streams_.find(stream);
  return it == streams_.end() ? 0 : static_cast<int>(it->second.size());
}

void ChannelOutput::removeStream(int stream) {
  streams_.erase(stream);
  if (active_ == stream) active_.reset();
}

void ChannelOutput::setSubmasterScene(int submaster, std::vector<int> channels) {
  checkSubmaster(submaster);
  // The whole list is checked before the move, so a bad channel leaves the old scene in place.
  for (int channel : channels) checkChannel(channel);
  submasters_[static_cast<std::size_t>(submaster - 1)].scene = std::move(channels);
}

void ChannelOutput::setSubmasterLevel(int submaster, int level) {
  checkSubmaster(submaster);
  checkValue(level);
  submasters_[static_cast<std::size_t>(submaster - 1)].level = level;
}

void ChannelOutput::setFlash(int submaster, bool on) {
  checkSubmaster(submaster);
  submasters_[static_cast<std::size_t>(submaster - 1)].flash = on;
}

int ChannelOutput::mixed(int channel) const {
  int v = desk_[slot(channel)];
  for (const Submaster& s : submasters_) {
    const int level = s.flash ? 255 : s.level;
    // With the desk at 100, a level of 80 changes nothing, while a flash lifts the scene's
    // channels to 255. Comparing levels first skips the search when it could not raise the value.
    if (level > v && std::find(s.scene.begin(), s.scene.end(), channel) != s.scene.end()) v = level;
  }
  if (active_) {
    if (const auto own = stream(*active_, channel)) v = std::max(v, *own);
  }
  return v;
}

int ChannelOutput::value(int channel) const {
  checkChannel(channel);
  if (blackout_) return 0;
  if (frozen_) return (*frozen_)[slot(channel)];
  return mixed(channel);
}

void ChannelOutput::setFreeze(bool on) {
  if (!on) {
    frozen_.reset();
    return;
  }
  if (frozen_) return;
  Universe held{};
  // Holds the mix rather than value(), so a freeze begun during blackout does not store zeros.
  for (int c = 1; c <= channelCount; ++c) held[slot(c)] = static_cast<std::uint8_t>(mixed(c));
  frozen_ = held;
}

}  // namespace kelvo::host
