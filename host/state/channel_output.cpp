/*
 * Mixes the sources of each channel by highest level and scales the result by the master; freeze
 * holds that result, and blackout outranks both. A channel, value or submaster number passed in is
 * checked before anything is stored, so a refused call leaves the state as it was and notifies
 * nobody. Reads work the mix out afresh from the stored levels. mixed(), winner() and picture()
 * each carry the mixing rule, so a change to it has to be made in all three.
 */
#include "host/state/channel_output.h"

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
  // Reset before changed(), so a notification that reads the output sees the mix without the
  // stream. The stream keeps its levels and is heard again after the next activate().
  active_.reset();
  changed();
}

void ChannelOutput::setConsole(int channel, int value) {
  checkChannel(channel);
  checkValue(value);
  console_[slot(channel)] = static_cast<std::uint8_t>(value);
  changed();
}

int ChannelOutput::console(int channel) const {
  checkChannel(channel);
  return console_[slot(channel)];
}

void ChannelOutput::clearConsole() {
  console_.fill(0);
  changed();
}

void ChannelOutput::setStream(int stream, int channel, int value) {
  checkChannel(channel);
  checkValue(value);
  StreamLevels& own = streams_[stream];
  std::int16_t& level = own.levels[slot(channel)];
  // The count is of channels, not of writes, and a value of 0 counts as set. Writing channel 5
  // twice on a new stream leaves set at 1 and writes at 2.
  if (level == noSetting) ++own.set;
  level = static_cast<std::int16_t>(value);
  StreamStats& stats = stats_[stream];
  ++stats.writes;
  stats.lastChannel = channel;
  stats.lastValue = value;
  changed();
}

void ChannelOutput::resetStream(int stream, int channel) {
  checkChannel(channel);
  // Looked up with find(), so resetting an unknown stream makes no entry for it. The write
  // statistics stay as they are.
  if (auto it = streams_.find(stream); it != streams_.end()) {
    std::int16_t& level = it->second.levels[slot(channel)];
    // Lowered only where the channel was held, so a repeated reset does not spoil the count.
    if (level != noSetting) --it->second.set;
    level = noSetting;
  }
  changed();
}

std::optional<int> ChannelOutput::stream(int stream, int channel) const {
  checkChannel(channel);
  const auto it = streams_.find(stream);
  if (it == streams_.end()) return std::nullopt;
  const std::int16_t level = it->second.levels[slot(channel)];
  if (level == noSetting) return std::nullopt;
  return level;
}

int ChannelOutput::streamChannels(int stream) const {
  const auto it = streams_.find(stream);
  return it == streams_.end() ? 0 : it->second.set;
}

std::optional<ChannelOutput::StreamStats> ChannelOutput::streamStats(int stream) const {
  const auto it = stats_.find(stream);
  if (it == stats_.end()) return std::nullopt;
  return it->second;
}

void ChannelOutput::activate(int stream) {
  active_ = stream;
  changed();
}

void ChannelOutput::removeStream(int stream) {
  streams_.erase(stream);
  stats_.erase(stream);
  // Were the number left active, a later stream under the same number would reach the output
  // without activate().
  if (active_ == stream) active_.reset();
  changed();
}

void ChannelOutput::setSubmasterScene(int submaster, std::vector<int> channels) {
  checkSubmaster(submaster);
  // Every channel is checked before the old scene is replaced, so one bad number leaves it whole.
  // picture() relies on this, as it indexes by the scene's channels unchecked.
  for (int channel : channels) checkChannel(channel);
  submasters_[static_cast<std::size_t>(submaster - 1)].scene = std::move(channels);
  changed();
}

void ChannelOutput::setSubmasterLevel(int submaster, int level) {
  checkSubmaster(submaster);
  checkValue(level);
  submasters_[static_cast<std::size_t>(submaster - 1)].level = level;
  changed();
}

void ChannelOutput::setFlash(int submaster, bool on) {
  checkSubmaster(submaster);
  submasters_[static_cast<std::size_t>(submaster - 1)].flash = on;
  changed();
}

int ChannelOutput::submaster(int submaster) const {
  checkSubmaster(submaster);
  return submasters_[static_cast<std::size_t>(submaster - 1)].level;
}

int ChannelOutput::desk(int channel) const {
  checkChannel(channel);
  return desk_[slot(channel)];
}

void ChannelOutput::setMaster(int level) {
  checkValue(level);
  master_ = level;
  changed();
}

std::optional<int> ChannelOutput::submasterLevel(const Submaster& s, int channel) {
  if (std::find(s.scene.begin(), s.scene.end(), channel) == s.scene.end()) return std::nullopt;
  return s.flash ? 255 : s.level;
}

ChannelOutput::Levels ChannelOutput::levels(int channel) const {
  checkChannel(channel);
  Levels out;
  out.desk = desk_[slot(channel)];
  out.console = console_[slot(channel)];
  for (std::size_t i = 0; i < submasters_.size(); ++i) {
    out.submasters[i] = submasterLevel(submasters_[i], channel);
  }
  out.activeStream = active_;
  // An active stream may hold nothing for this channel: activeStream is then set while stream
  // stays empty.
  if (active_) out.stream = stream(*active_, channel);
  return out;
}

ChannelOutput::Source ChannelOutput::winner(int channel) const {
  const Levels l = levels(channel);
  // Levels are compared before the master scales them, so a channel can have a winner while its
  // output is 0.
  Source source = l.desk > 0 ? Source::Desk : Source::None;
  int best = l.desk;
  // Strictly greater, so a tie stays with the earlier source in the order desk, console,
  // submasters, stream. Desk 100 and console 100 give Desk.
  if (l.console > best) {
    best = l.console;
    source = Source::Console;
  }
  for (const auto& level : l.submasters) {
    if (level && *level > best) {
      best = *level;
      source = Source::Submaster;
    }
  }
  // The stream is compared last, so best needs no update here.
  if (l.stream && *l.stream > best) source = Source::Stream;
  return source;
}

void ChannelOutput::picture(Picture& out) const {
  // The mix as mixed() and winner() make it, one source at a time over the
  // whole universe.
  std::array<int, channelCount> best{};
  for (std::size_t i = 0; i < best.size(); ++i) {
    best[i] = desk_[i];
    out.sources[i] = desk_[i] > 0 ? Source::Desk : Source::None;
    if (console_[i] > best[i]) {
      best[i] = console_[i];
      out.sources[i] = Source::Console;
    }
  }
  for (const Submaster& s : submasters_) {
    const int level = s.flash ? 255 : s.level;
    // Walks the scene's own channels instead of searching the scene for each of the 1024. A
    // channel listed twice changes nothing the second time.
    for (int channel : s.scene) {
      const std::size_t i = slot(channel);
      if (level > best[i]) {
        best[i] = level;
        out.sources[i] = Source::Submaster;
      }
    }
  }
  if (active_) {
    if (const auto it = streams_.find(*active_); it != streams_.end()) {
      const auto& levels = it->second.levels;
      for (std::size_t i = 0; i < levels.size(); ++i) {
        // noSetting is -1 and best is at least 0, so a channel the stream does not set can't pass
        // this test.
        if (levels[i] > best[i]) {
          best[i] = levels[i];
          out.sources[i] = Source::Stream;
        }
      }
    }
  }
  for (std::size_t i = 0; i < best.size(); ++i) {
    const int v = scaled(best[i]);
    // Blackout comes before freeze, as in value(). The frozen values already carry the master of
    // their moment and are not scaled again.
    out.values[i] = static_cast<std::uint8_t>(blackout_ ? 0 : frozen_ ? (*frozen_)[i] : v);
  }
}

int ChannelOutput::mixed(int channel) const {
  int v = std::max(desk_[slot(channel)], console_[slot(channel)]);
  for (const Submaster& s : submasters_) {
    const int level = s.flash ? 255 : s.level;
    // The level is tested first, so the scene is searched only when it could raise the result.
    if (level > v && std::find(s.scene.begin(), s.scene.end(), channel) != s.scene.end()) v = level;
  }
  if (active_) {
    if (const auto own = stream(*active_, channel)) v = std::max(v, *own);
  }
  // With the master at 128, a mix of 200 gives (200 * 128 + 127) / 255 = 100.
  return scaled(v);
}

int ChannelOutput::value(int channel) const {
  checkChannel(channel);
  if (blackout_) return 0;
  if (frozen_) return (*frozen_)[slot(channel)];
  return mixed(channel);
}

void ChannelOutput::setBlackout(bool on) {
  blackout_ = on;
  changed();
}

void ChannelOutput::setChangeNotification(const void* party, std::function<void()> notify) {
  const auto own = std::find_if(notifications_.begin(), notifications_.end(),
                                [party](const Notification& n) { return n.party == party; });
  if (own == notifications_.end()) {
    if (notify) notifications_.push_back({party, std::move(notify)});
  } else if (notify) {
    // Replaced in place, so the party keeps its turn in the order.
    own->notify = std::move(notify);
  } else {
    // The later ones move up, keeping their order.
    notifications_.erase(own);
  }
}

void ChannelOutput::setFreeze(bool on) {
  if (!on) {
    frozen_.reset();
    changed();
    return;
  }
  // A second freeze keeps the picture of the first and notifies nobody.
  if (frozen_) return;
  Universe held{};
  // Taken from mixed() and not value(): during a blackout value() gives 0, and the freeze would
  // still hold those zeros once the blackout ended.
  for (int c = 1; c <= channelCount; ++c) held[slot(c)] = static_cast<std::uint8_t>(mixed(c));
  frozen_ = held;
  changed();
}

}  // namespace kelvo::host
