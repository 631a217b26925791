/*
 * Puts into words what a channel does, from the host's rig and output as they stand at the call;
 * nothing is kept between calls. rigChannel finds the device and function, deviceFunction joins
 * them, and both the short tooltip and the long line build on that text before adding the output's
 * level and its source.
 */
#include "host/window/channel_line.h"

#include "host/host.h"
#include "host/window/output_model.h"
#include "host/window/units.h"

namespace kelvo::host::window {

std::optional<std::pair<QString, QString>> rigChannel(const Rig& rig, int channel) {
  for (const RigDevice& d : rig.devices) {
    if (channel < d.start || channel > d.last()) continue;
    // The first device whose range holds the channel wins. Its channels are indexed from its
    // start: with a start of 33, channel 35 is entry 2, so the list needs an entry for every
    // channel up to last().
    return std::pair{
        QString::fromStdString(d.name),
        QString::fromStdString(d.channels[static_cast<std::size_t>(channel - d.start)].name)};
  }
  return std::nullopt;
}

QString deviceFunction(const Rig& rig, int channel) {
  const auto named = rigChannel(rig, channel);
  // Both names go in with one arg call, so a "%2" inside a device's name is not taken for a
  // placeholder.
  return named ? QString("%1: %2").arg(named->first, named->second) : QString();
}

QString channelTip(Host& host, const Units& units, int channel) {
  QString text = units.channelText(channel);
  const QString device = deviceFunction(host.rig(), channel);
  if (!device.isEmpty()) text += " " + device;
  const ChannelOutput& output = host.output();
  const ChannelOutput::Source winner = output.winner(channel);
  if (winner == ChannelOutput::Source::None) return text + ", no source sets it";
  return text + QString(", %1 from the %2")
                    .arg(units.levelText(output.value(channel)), OutputModel::nameOf(winner));
}

QString channelLine(Host& host, const Units& units, int channel) {
  const ChannelOutput& output = host.output();
  const ChannelOutput::Levels l = output.levels(channel);
  QString text = "Channel " + units.channelText(channel);
  const QString device = deviceFunction(host.rig(), channel);
  if (!device.isEmpty()) text += " (" + device + ")";
  const ChannelOutput::Source winner = output.winner(channel);
  if (winner == ChannelOutput::Source::None) {
    text += ": no source sets it";
  } else {
    text += QString(": output %1 from the %2")
                .arg(units.levelText(output.value(channel)), OutputModel::nameOf(winner));
  }
  text += " | desk " + units.levelText(l.desk);
  // The console is left out at zero, while the desk's level always shows.
  if (l.console > 0) text += " | console " + units.levelText(l.console);
  for (std::size_t i = 0; i < l.submasters.size(); ++i) {
    // A submaster without a level for this channel is left out; one that holds it at 0 is shown.
    // Numbers start at 1, so entry 0 reads "submaster 1".
    if (l.submasters[i]) {
      text += QString(" | submaster %1: %2").arg(i + 1).arg(units.levelText(*l.submasters[i]));
    }
  }
  for (const auto& plugin : host.plugins()) {
    const int n = plugin->number();
    // Every plug-in gets its part of the line; "-" tells a stream without a level here from one at
    // 0.
    const auto own = output.stream(n, channel);
    text += QString(" | %1 stream%2: %3")
                .arg(QString::fromStdString(plugin->shortName()),
                     l.activeStream == n ? " (active tool)" : "",
                     own ? units.levelText(*own) : QString("-"));
  }
  if (output.master() != 255) text += " | master " + units.levelText(output.master());
  if (output.blackout()) text += " | blackout";
  if (output.frozen()) text += " | frozen";
  return text;
}

}  // namespace kelvo::host::window
