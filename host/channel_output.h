#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kelvo::host {

// The host's output universe: 1024 channels, each the highest of what the
// host's desk, its submasters and the active tool's stream give it.
//
// Every plug-in stream keeps the values it is given, but only the stream of
// the active tool reaches the output; a touch of the desk makes the desk the
// active tool again. Blackout forces every channel to 0 while it is on;
// freeze holds the output as it stood when freeze began.
class ChannelOutput {
 public:
  static constexpr int channelCount = 1024;
  static constexpr int submasterCount = 8;

  // Each fails with a host error that names the bad number and its range.
  static void checkChannel(int channel);
  static void checkValue(int value);
  static void checkSubmaster(int submaster);

  // ---- The desk ----
  // Sets the desk's channel and takes the active tool away from any stream.
  void setDesk(int channel, int value);

  // ---- Streams (one per plug-in, by its number) ----
  void setStream(int stream, int channel, int value);
  void resetStream(int stream, int channel);
  // The stream's value of the channel, nothing when it holds none.
  std::optional<int> stream(int stream, int channel) const;
  int streamChannels(int stream) const;
  void removeStream(int stream);
  // Makes the stream's plug-in the active tool.
  void activate(int stream) { active_ = stream; }
  std::optional<int> activeStream() const { return active_; }

  // ---- Submasters 1..8: a scene of channels at full, scaled by a level ----
  void setSubmasterScene(int submaster, std::vector<int> channels);
  void setSubmasterLevel(int submaster, int level);
  // While a submaster flashes, its scene is at full whatever its level.
  void setFlash(int submaster, bool on);

  // ---- The output ----
  int value(int channel) const;

  void setBlackout(bool on) { blackout_ = on; }
  void setFreeze(bool on);

 private:
  using Universe = std::array<std::uint8_t, channelCount>;
  struct Submaster {
    std::vector<int> scene;
    int level = 0;
    bool flash = false;
  };

  int mixed(int channel) const;
  static std::size_t slot(int channel) { return static_cast<std::size_t>(channel - 1); }

  Universe desk_{};
  std::map<int, std::map<int, int>> streams_;
  std::optional<int> active_;
  std::array<Submaster, submasterCount> submasters_{};
  bool blackout_ = false;
  std::optional<Universe> frozen_;
};

}  // namespace kelvo::host
