/*
 * Finds a device's channels by action, and tells for an absolute channel whether it is a dimmer;
 * position i in a device's list is channel start + i.
 */
#include "host/rig/rig.h"

namespace kelvo::host {

int RigDevice::channelWithAction(const std::string& action) const {
  for (int i = 0; i < channelCount(); ++i) {
    if (channels[static_cast<std::size_t>(i)].action == action) return start + i;
  }
  return 0;
}

std::vector<int> RigDevice::dimmerChannels() const {
  std::vector<int> out;
  for (int i = 0; i < channelCount(); ++i) {
    if (channels[static_cast<std::size_t>(i)].action == "Dimmer") out.push_back(start + i);
  }
  return out;
}

bool Rig::isDimmer(int channel) const {
  for (const RigDevice& d : devices) {
    // A device with start 0 and no channels has last() -1, so no channel falls into its range.
    if (channel >= d.start && channel <= d.last()) {
      return d.channels[static_cast<std::size_t>(channel - d.start)].action == "Dimmer";
    }
  }
  return false;
}

}  // namespace kelvo::host
