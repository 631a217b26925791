#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace host {

// The host's output universe: 1024 channels mixed highest value first from
// the host's own desk and from every source (a plug-in stream) that is
// currently allowed to output.
class ChannelOutput {
 public:
  static constexpr int channelCount = 1024;

  // Fails with a host error naming the channel when it is outside 1..1024.
  static void checkChannel(int channel);
  // Fails with a host error naming the value when it is outside 0..255.
  static void checkValue(int value);

  void setDesk(int channel, int value);
  int desk(int channel) const;

  // A source's contribution to one channel; nothing releases the channel.
  void setSource(int source, int channel, std::optional<int> value);
  // Whether a source's values reach the output.
  void setSourceActive(int source, bool active);
  void removeSource(int source);

  // The mixed value of a channel.
  int value(int channel) const;

  // Blackout forces the whole output to 0 while it is on.
  void setBlackout(bool on) { blackout_ = on; }
  bool blackout() const { return blackout_; }
  // Freeze holds the output as it stands while it is on.
  void setFreeze(bool on);
  bool frozen() const { return frozen_.has_value(); }

 private:
  struct Source {
    bool active = false;
    std::map<int, int> values;
  };
  int mixed(int channel) const;

  std::array<std::uint8_t, channelCount> desk_{};
  std::map<int, Source> sources_;
  bool blackout_ = false;
  std::optional<std::array<std::uint8_t, channelCount>> frozen_;
};

}  // namespace host
