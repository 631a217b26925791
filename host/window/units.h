#pragma once

// How the window writes levels and channels, as the user picked in the View
// menu: levels as 0-255, percent or hex; channels as universe and slot
// ("2.1" for 513) or as the absolute number 1..1024. Every panel that shows
// a level or a channel reads it from here and redraws on changed().

#include <QObject>
#include <QString>
#include <optional>

namespace kelvo::host::window {

class Units : public QObject {
  Q_OBJECT
 public:
  enum class Level { Dmx, Percent, Hex };
  enum class Channel { UniverseSlot, Absolute };

  explicit Units(QObject* parent = nullptr) : QObject(parent) {}

  Level level() const { return level_; }
  Channel channel() const { return channel_; }
  void setLevel(Level level);
  void setChannel(Channel channel);

  // A level 0..255 as the user reads it: "128", "50%" or "80".
  QString levelText(int value) const;
  // What the user typed, in the current form (a percent sign and a "0x"
  // are optional), as a level; nothing when it is not one.
  std::optional<int> parseLevel(const QString& text) const;
  // A channel 1..1024: "2.1" or "513".
  QString channelText(int channel) const;
  // A channel typed in either form, "2.1" or "513"; nothing when it is none
  // of 1..1024.
  static std::optional<int> parseChannel(const QString& text);

 signals:
  void changed();

 private:
  Level level_ = Level::Dmx;
  Channel channel_ = Channel::UniverseSlot;
};

}  // namespace kelvo::host::window
