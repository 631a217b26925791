#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kelvo::host {

// The host's output universe: 1024 channels, each the highest of what the
// host's desk, a console on the DMX input (when it meets the desk highest
// takes precedence), its submasters and the active tool's stream give it.
//
// Every plug-in stream keeps the values it is given, but only the stream of
// the active tool reaches the output; a touch of the desk makes the desk the
// active tool again. Blackout forces every channel to 0 while it is on;
// freeze holds the output as it stood when freeze began. The master scales
// every channel of the mix (full, 255, at start).
//
// Whoever shows or sends the output is told of each change through a change
// notification of its own; each is called once per change, so it should only
// take note (a window repaints later, at its own rate).
class ChannelOutput {
 public:
  // The channels of one DMX universe; the output is two of them, 1..512
  // and 513..1024.
  static constexpr int universeSize = 512;
  static constexpr int channelCount = 2 * universeSize;
  static constexpr int submasterCount = 8;

  // What gives a channel its level in the mix.
  enum class Source : std::uint8_t { None, Desk, Submaster, Stream, Console };
  // Every source's level of one channel, side by side.
  struct Levels {
    int desk = 0;
    int console = 0;
    // Each submaster's level for the channel, nothing where its scene
    // does not hold the channel.
    std::array<std::optional<int>, submasterCount> submasters{};
    // The active tool's stream and its value, when it holds the channel.
    std::optional<int> activeStream;
    std::optional<int> stream;
  };
  // A stream's writes so far and its last one.
  struct StreamStats {
    std::uint64_t writes = 0;
    int lastChannel = 0;
    int lastValue = 0;
  };

  // Each fails with a host error that names the bad number and its range.
  static void checkChannel(int channel);
  static void checkValue(int value);
  static void checkSubmaster(int submaster);

  // ---- The desk ----
  // Sets the desk's channel and takes the active tool away from any stream.
  void setDesk(int channel, int value);

  // ---- A console's levels, beside the desk's ----
  // Sets the console's level of the channel; it touches neither the desk
  // nor the active tool.
  void setConsole(int channel, int value);
  int console(int channel) const;
  // Every channel of the console back to 0: the console is heard no more.
  void clearConsole();

  // ---- Streams (one per plug-in, by its number) ----
  void setStream(int stream, int channel, int value);
  void resetStream(int stream, int channel);
  // The stream's value of the channel, nothing when it holds none.
  std::optional<int> stream(int stream, int channel) const;
  int streamChannels(int stream) const;
  // Nothing for a stream that was never written to.
  std::optional<StreamStats> streamStats(int stream) const;
  void removeStream(int stream);
  // Makes the stream's plug-in the active tool.
  void activate(int stream);
  std::optional<int> activeStream() const { return active_; }

  // ---- Submasters 1..8: a scene of channels at full, scaled by a level ----
  void setSubmasterScene(int submaster, std::vector<int> channels);
  void setSubmasterLevel(int submaster, int level);
  // While a submaster flashes, its scene is at full whatever its level.
  void setFlash(int submaster, bool on);
  // The submaster's fader level (a flash leaves it as it is).
  int submaster(int submaster) const;

  // The grand master, 0..255.
  void setMaster(int level);
  int master() const { return master_; }
  // The desk's own level of the channel.
  int desk(int channel) const;

  // ---- The output ----
  int value(int channel) const;
  // The source that wins the channel in the mix (None when all give 0);
  // blackout and freeze do not change it.
  Source winner(int channel) const;
  Levels levels(int channel) const;
  // Every channel's output value and winner at once (index 0 is channel 1),
  // as value() and winner() give them one by one.
  struct Picture {
    std::array<std::uint8_t, channelCount> values{};
    std::array<Source, channelCount> sources{};
  };
  void picture(Picture& out) const;

  void setBlackout(bool on);
  bool blackout() const { return blackout_; }
  void setFreeze(bool on);
  bool frozen() const { return frozen_.has_value(); }

  // Has `notify` called after every change of the output, its sources or its
  // modes, for `party` (the caller's address, say) in place of its earlier
  // one; an empty `notify` removes the party's. Parties are told in the
  // order they first set theirs, as many as set one; setting one may
  // allocate, a change never does. A notification must not set
  // notifications.
  void setChangeNotification(const void* party, std::function<void()> notify);

 private:
  using Universe = std::array<std::uint8_t, channelCount>;
  struct Submaster {
    std::vector<int> scene;
    int level = 0;
    bool flash = false;
  };

  int mixed(int channel) const;
  // The master scales the mix, rounding to the nearest level.
  int scaled(int level) const { return master_ == 255 ? level : (level * master_ + 127) / 255; }
  // The submaster's level where its scene holds the channel.
  static std::optional<int> submasterLevel(const Submaster& s, int channel);
  void changed() const {
    for (const Notification& n : notifications_) n.notify();
  }
  static std::size_t slot(int channel) { return static_cast<std::size_t>(channel - 1); }

  Universe desk_{};
  Universe console_{};
  // A stream's level of each channel, noSetting where it sets none: a write
  // is a store, not a search.
  static constexpr std::int16_t noSetting = -1;
  struct StreamLevels {
    StreamLevels() { levels.fill(noSetting); }
    std::array<std::int16_t, channelCount> levels;
    int set = 0;  // the channels it sets
  };
  std::map<int, StreamLevels> streams_;
  std::map<int, StreamStats> stats_;
  std::optional<int> active_;
  std::array<Submaster, submasterCount> submasters_{};
  int master_ = 255;
  bool blackout_ = false;
  std::optional<Universe> frozen_;
  struct Notification {
    const void* party = nullptr;
    std::function<void()> notify;
  };
  // In the order they were first set.
  std::vector<Notification> notifications_;
};

}  // namespace kelvo::host
