/*
 * Converts levels and channels between numbers and the text shown or typed. The two chosen units
 * are the only state, and changed() is emitted only when one really changes, so listeners can
 * redraw on each signal. Text that does not parse or is out of range gives no value instead of a
 * clamped one.
 */
#include "host/window/units.h"

#include <cmath>

#include "host/state/channel_output.h"

namespace kelvo::host::window {

void Units::setLevel(Level level) {
  if (level == level_) return;
  level_ = level;
  emit changed();
}

void Units::setChannel(Channel channel) {
  if (channel == channel_) return;
  channel_ = channel;
  emit changed();
}

QString Units::levelText(int value) const {
  switch (level_) {
    case Level::Percent:
      // Percent is coarser than the level: 127 and 128 both show as 50%, and "50%" reads back as
      // 127.5, rounded to 128.
      return QString("%1%").arg(static_cast<int>(std::lround(value * 100.0 / 255.0)));
    case Level::Hex:
      return QString("%1").arg(value, 2, 16, QChar('0')).toUpper();
    case Level::Dmx:
      break;
  }
  return QString::number(value);
}

std::optional<int> Units::parseLevel(const QString& text) const {
  QString t = text.trimmed();
  bool ok = false;
  int value = 0;
  switch (level_) {
    case Level::Percent: {
      if (t.endsWith('%')) t.chop(1);
      const double percent = t.trimmed().toDouble(&ok);
      // "nan" and "inf" read as numbers too.
      if (!ok || !std::isfinite(percent) || percent < 0 || percent > 100) return std::nullopt;
      return static_cast<int>(std::lround(percent * 255.0 / 100.0));
    }
    case Level::Hex:
      if (t.startsWith("0x", Qt::CaseInsensitive)) t.remove(0, 2);
      value = t.toInt(&ok, 16);
      break;
    case Level::Dmx:
      value = t.toInt(&ok);
      break;
  }
  if (!ok || value < 0 || value > 255) return std::nullopt;
  return value;
}

// Takes either form whatever unit is shown: "515" and "2.3" both give 515, as (2 - 1) * 512 + 3.
// With more than one dot ok stays false, and the text is refused.
std::optional<int> Units::parseChannel(const QString& text) {
  const QStringList parts = text.trimmed().split('.');
  bool ok = false;
  // Wide enough for any universe an int holds.
  long long channel = 0;
  if (parts.size() == 1) {
    channel = parts[0].toInt(&ok);
  } else if (parts.size() == 2) {
    bool slotOk = false;
    const int universe = parts[0].toInt(&ok);
    const int slot = parts[1].toInt(&slotOk);
    ok = ok && slotOk && universe >= 1 && slot >= 1 && slot <= ChannelOutput::universeSize;
    channel = (static_cast<long long>(universe) - 1) * ChannelOutput::universeSize + slot;
  }
  if (!ok || channel < 1 || channel > ChannelOutput::channelCount) return std::nullopt;
  return static_cast<int>(channel);
}

QString Units::channelText(int channel) const {
  if (channel_ == Channel::Absolute) return QString::number(channel);
  // Channels and slots count from 1, so 1 is taken off before dividing and added after: 512 gives
  // 1.512 and 513 gives 2.1.
  return QString("%1.%2")
      .arg((channel - 1) / ChannelOutput::universeSize + 1)
      .arg((channel - 1) % ChannelOutput::universeSize + 1);
}

}  // namespace kelvo::host::window
