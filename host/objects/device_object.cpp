/*
 * Answers for one device from the copy of its rig data taken at construction, and reads only
 * channel values live from the shared output. Callers count the device's channels from 1;
 * channel() checks that number before it is turned into an absolute channel.
 */
#include "host/objects/device_object.h"

namespace kelvo::host {

Device::Device(std::shared_ptr<HostState> state, RigDevice device, int number)
    : HostBehaviour(std::move(state), "HostDevice"), device_(std::move(device)), number_(number) {}

const RigChannel& Device::channel(std::int32_t n) const {
  if (n < 1 || n > device_.channelCount()) {
    throw com::Error(com::codes::hostError, "channel " + std::to_string(n) + " of device \"" +
                                                device_.name + "\" is outside 1.." +
                                                std::to_string(device_.channelCount()));
  }
  return device_.channels[static_cast<std::size_t>(n - 1)];
}

ChannelInfo Device::Channel(std::int32_t n) const {
  const RigChannel& c = channel(n);
  ChannelInfo info;
  // Start address and n both count from 1, hence the - 1: channel 3 of a device starting at 10 is
  // 10 + 3 - 1 = 12.
  info.Number = device_.start + n - 1;
  info.MinVal = static_cast<std::uint8_t>(c.min);
  info.MaxVal = static_cast<std::uint8_t>(c.max);
  info.ChannelName = c.name;
  info.NoFade = c.noFade;
  info.Action = c.action;
  return info;
}

std::int32_t Device::ChannelValue(std::int32_t n) const {
  // Called for its range check alone; without it, a number past the last channel would address
  // output outside the device.
  channel(n);
  return state_->output.value(device_.start + n - 1);
}

SpecialChannelInfo Device::SpecialChannels() const {
  SpecialChannelInfo s;
  for (int channel : device_.dimmerChannels())
    s.Dimmer.emplace_back(static_cast<std::int32_t>(channel));
  for (const std::string& gobo : device_.gobos) s.Gobo.emplace_back(gobo);
  for (const std::string& color : device_.colors) s.Color.emplace_back(color);
  s.Pan = device_.channelWithAction("Pan");
  s.PanFine = device_.channelWithAction("PanFine");
  s.Tilt = device_.channelWithAction("Tilt");
  s.TiltFine = device_.channelWithAction("TiltFine");
  return s;
}

}  // namespace kelvo::host
