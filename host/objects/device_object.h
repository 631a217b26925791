#pragma once

// A device of the rig (HostDevice). It answers from the device as it was
// when the object was made, so an object a plug-in keeps stays consistent
// after the rig changes; ChannelValue reads the live output.
//
//   Channel(n)        ChannelInfo of the device's channel n (from 1): Number
//                     is the absolute channel, NoFade and Action as patched
//   ChannelCount      the number of channels
//   ChannelValue(n)   the output value of the device's channel n
//   Comment, DeviceType, DDF, Id, Name   texts of the rig
//   CurrentScene      0: the reference host plays no scenes
//   InvertedPan, InvertedTilt, Patched, Selected   16-bit flags
//   Number            the device's position in the rig, from 1
//   SpecialChannels   Dimmer: the absolute dimmer channels; Gobo, Color:
//                     the wheels' named entries; Pan, PanFine, Tilt,
//                     TiltFine: absolute channels, 0 for none
//   StartAddress      the first channel

#include "host/objects/host_behaviour.h"
#include "host/rig/rig.h"
#include "host_skeleton/device_members.h"

namespace kelvo::host {

class Device : public HostBehaviour {
 public:
  Device(std::shared_ptr<HostState> state, RigDevice device, int number);

  void setSelected(bool on) { selected_ = on; }

  ChannelInfo Channel(std::int32_t number) const;
  std::int32_t ChannelCount() const { return device_.channelCount(); }
  std::int32_t ChannelValue(std::int32_t number) const;
  std::string Comment() const { return device_.comment; }
  std::int32_t CurrentScene() const { return 0; }
  std::string DeviceType() const { return device_.type; }
  std::string DDF() const { return device_.ddf; }
  std::string Id() const { return device_.id; }
  com::Bool16 InvertedPan() const { return device_.invertedPan; }
  com::Bool16 InvertedTilt() const { return device_.invertedTilt; }
  std::string Name() const { return device_.name; }
  std::int32_t Number() const { return number_; }
  com::Bool16 Patched() const { return true; }
  com::Bool16 Selected() const { return selected_; }
  SpecialChannelInfo SpecialChannels() const;
  std::int32_t StartAddress() const { return device_.start; }

 private:
  // The device's channel n (from 1); outside fails with a host error.
  const RigChannel& channel(std::int32_t n) const;

  RigDevice device_;
  int number_;
  bool selected_ = false;
};

class DeviceObject final : public HostObject<Device, HostDevice> {
  using Face = HostObject<Device, HostDevice>;

 public:
  using Face::Face;
};

}  // namespace kelvo::host
