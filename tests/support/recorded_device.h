#pragma once

// A device of the host's rig, answering its DeviceData: Channel(n) is the
// n-th channel record (a default record past the last one), SpecialChannels
// the special record; members with no field answer 0, false or an empty
// text. Channel and SpecialChannels answer records, which have no tagged
// value: they are reached through HostDevice only, and a script can only
// fail them.

#include "core/host_api/devices.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class RecordedDevice : public com::DispatchObject<RecordedDevice, HostDevice>, public HostObject {
 public:
  RecordedDevice(std::shared_ptr<HostState> state, DeviceData data);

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

  static const com::DispatchTable<RecordedDevice>& table();

 private:
  com::Variant ownNothing(com::Args& a);
  com::Variant ownZero(com::Args& a);
  com::Variant ownFalse(com::Args& a);
  com::Variant ownEmptyText(com::Args& a);
  com::Variant ownChannelCount(com::Args& a);
  com::Variant ownDDF(com::Args& a);
  com::Variant ownId(com::Args& a);
  com::Variant ownInvertedPan(com::Args& a);
  com::Variant ownInvertedTilt(com::Args& a);
  com::Variant ownName(com::Args& a);
  com::Variant ownStartAddress(com::Args& a);

  std::int32_t number(std::string_view member, com::Variant (RecordedDevice::*own)(com::Args&));
  com::Bool16 flag(std::string_view member, com::Variant (RecordedDevice::*own)(com::Args&));
  std::string text(std::string_view member, com::Variant (RecordedDevice::*own)(com::Args&));

  DeviceData data_;
};

}  // namespace kelvo::testing
