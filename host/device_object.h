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

#include "core/host_api/devices.h"
#include "host/host_object.h"
#include "host/rig.h"

namespace kelvo::host {

class DeviceObject : public HostObject<DeviceObject, HostDevice> {
 public:
  DeviceObject(std::shared_ptr<HostState> state, RigDevice device, int number);

  void setSelected(bool on) { selected_ = on; }

  ChannelInfo Channel(const com::Variant& number) override;
  std::int32_t ChannelCount() override;
  std::int32_t ChannelValue(std::int32_t number) override;
  std::string Comment() override;
  std::int32_t CurrentScene() override;
  std::string DeviceType() override;
  std::string DDF() override;
  std::string Id() override;
  com::Bool16 InvertedPan() override;
  com::Bool16 InvertedTilt() override;
  std::string Name() override;
  std::int32_t Number() override;
  com::Bool16 Patched() override;
  com::Bool16 Selected() override;
  SpecialChannelInfo SpecialChannels() override;
  std::int32_t StartAddress() override;

  static const com::DispatchTable<DeviceObject>& table();

 private:
  // The device's channel n (from 1); outside fails with a host error.
  const RigChannel& channel(std::int32_t n) const;
  ChannelInfo channelInfo(std::int32_t n) const;
  SpecialChannelInfo special() const;
  com::Variant property(std::string_view name);

  RigDevice device_;
  int number_;
  bool selected_ = false;
};

}  // namespace kelvo::host
