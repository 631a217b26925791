#pragma once

// A device of the host's rig, answering its DeviceData: Channel(n) is the
// n-th channel record (a default record past the last one), SpecialChannels
// the special record; members with no field answer 0, false or an empty
// text.

#include "host_skeleton/device_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class DeviceDefaults : public RecordedBehaviour {
 public:
  DeviceDefaults(std::shared_ptr<HostState> state, DeviceData data);

  ChannelInfo Channel(std::int32_t number) const;
  std::int32_t ChannelCount() const { return data_.channelCount; }
  std::int32_t ChannelValue(std::int32_t) const { return 0; }
  std::string Comment() const { return {}; }
  std::int32_t CurrentScene() const { return 0; }
  std::string DeviceType() const { return {}; }
  std::string DDF() const { return data_.ddf; }
  std::string Id() const { return data_.id; }
  com::Bool16 InvertedPan() const { return com::Bool16::fromRaw(data_.invertedPan); }
  com::Bool16 InvertedTilt() const { return com::Bool16::fromRaw(data_.invertedTilt); }
  std::string Name() const { return data_.name; }
  std::int32_t Number() const { return 0; }
  com::Bool16 Patched() const { return false; }
  com::Bool16 Selected() const { return false; }
  SpecialChannelInfo SpecialChannels() const { return data_.special; }
  std::int32_t StartAddress() const { return data_.startAddress; }

 private:
  DeviceData data_;
};

using RecordedDevice = HostObject<DeviceDefaults, HostDevice>;

}  // namespace kelvo::testing
