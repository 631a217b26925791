#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::host {

// One channel of a device. The action names what the channel does; the
// actions "Dimmer", "Pan", "PanFine", "Tilt" and "TiltFine" are the special
// channels the host reports for the device.
struct RigChannel {
  std::string name;
  std::string action;
  int min = 0;
  int max = 255;
  bool noFade = false;
};

// A device of the rig: its identity, where it is patched and its channels,
// the first at `start`. A device without a DMX address (a rack whose
// sub-devices have them) has start 0 and no channels.
struct RigDevice {
  std::string name;
  std::string id;
  std::string type;
  std::string ddf;
  std::string comment;
  int start = 1;  // 0: no DMX address
  bool invertedPan = false;
  bool invertedTilt = false;
  std::vector<RigChannel> channels;
  std::vector<std::string> colors;  // named entries of the colour wheel
  std::vector<std::string> gobos;   // named entries of the gobo wheel

  int channelCount() const { return static_cast<int>(channels.size()); }
  int last() const { return start + channelCount() - 1; }
  // The absolute channel of the first channel with this action, or 0.
  int channelWithAction(const std::string& action) const;
  // The absolute channels whose action is "Dimmer", in order.
  std::vector<int> dimmerChannels() const;
};

// The devices the host manages, in patch order as given.
struct Rig {
  std::vector<RigDevice> devices;

  // Whether the absolute channel belongs to a device's dimmer channel.
  bool isDimmer(int channel) const;
};

}  // namespace kelvo::host
