#pragma once

// The line below the output grid for the picked channel, in the user's
// units: the channel, the rig's device and function that use it, the
// output's level and the source that sets it (or that none does), then
// every source's level side by side and the modes that change the output.
//
//   Channel 1.33 (Beam 1: Pan): output 90 from the plug-in stream | desk 20 | A stream: 90

#include <optional>
#include <utility>

#include <QString>

namespace kelvo::host {
class Host;
struct Rig;
}  // namespace kelvo::host

namespace kelvo::host::window {

class Units;

QString channelLine(Host& host, const Units& units, int channel);
// "Beam 1: Pan" for a channel the rig's device uses, else empty.
QString deviceFunction(const Rig& rig, int channel);
// The device and the function of the channel there, or nothing where no
// device of the rig uses it.
std::optional<std::pair<QString, QString>> rigChannel(const Rig& rig, int channel);
// A fader's tooltip: "1.45 Wash 1: Dimmer, 204 from the submaster", or
// "1.46, no source sets it".
QString channelTip(Host& host, const Units& units, int channel);

}  // namespace kelvo::host::window
