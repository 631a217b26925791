#pragma once

// The host's devices as the plug-in sees them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch_interface.h"

namespace kelvo {

// One channel of a device, as the host describes it.
struct ChannelInfo {
  std::int32_t Number = 0;
  std::uint8_t MinVal = 0;
  std::uint8_t MaxVal = 0;
  std::string ChannelName;
  com::Bool16 NoFade;
  std::string Action;
};

// A device's special channels. The caller owns the three arrays.
struct SpecialChannelInfo {
  std::vector<com::Variant> Dimmer;
  std::vector<com::Variant> Gobo;
  std::vector<com::Variant> Color;
  std::int32_t Pan = 0;
  std::int32_t PanFine = 0;
  std::int32_t Tilt = 0;
  std::int32_t TiltFine = 0;
};

// A device of the host's rig. The plug-in calls the members by their
// position; the positions are those of the declaration below (1 is Channel).
struct HostDevice : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{9E4EA480-F82C-45F4-8A12-D4870A479033}");

  // 1. Channel n of the device, counted from 1 (a 16-bit integer).
  virtual ChannelInfo Channel(const com::Variant& number) = 0;
  virtual std::int32_t ChannelCount() = 0;                     // 2
  virtual std::int32_t ChannelValue(std::int32_t number) = 0;  // 3
  virtual std::string Comment() = 0;                           // 4
  virtual std::int32_t CurrentScene() = 0;                     // 5
  virtual std::string DeviceType() = 0;                        // 6
  virtual std::string DDF() = 0;                               // 7
  virtual std::string Id() = 0;                                // 8
  virtual com::Bool16 InvertedPan() = 0;                       // 9
  virtual com::Bool16 InvertedTilt() = 0;                      // 10
  virtual std::string Name() = 0;                              // 11
  virtual std::int32_t Number() = 0;                           // 12
  virtual com::Bool16 Patched() = 0;                           // 13
  virtual com::Bool16 Selected() = 0;                          // 14
  virtual SpecialChannelInfo SpecialChannels() = 0;            // 15
  virtual std::int32_t StartAddress() = 0;                     // 16

 protected:
  ~HostDevice() = default;
};

}  // namespace kelvo
