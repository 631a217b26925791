#pragma once

// The plug-in's own channel stream on the host, as the helper's MyStream
// returns it. The plug-in reaches its members by name; the host implements
// them in this order. Channels run from 1 to 1024, values from 0 to 255;
// anything outside fails with a host error that says what was wrong.

#include <cstdint>
#include <string>

#include "platform/com/dispatch_interface.h"

namespace kelvo {

struct IKelvoStream : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{572C0B71-D9BC-4EED-AA5E-4589ACC02A87}");

  // Makes the plug-in the host's active tool; only then does the host take
  // channel values from its stream.
  virtual void UserInteraction() = 0;
  // By name: SetChannel(channel, value, flag), channel and value as I2 or I4
  // (by value or by reference), flag a 16-bit boolean.
  virtual void SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag) = 0;
  virtual std::int32_t GetChannel(std::int32_t channel) = 0;
  virtual void ResetChannel(std::int32_t channel) = 0;
  virtual std::int32_t UsedChannels() = 0;
  virtual std::int32_t LastChannel() = 0;
  virtual std::int32_t Id() = 0;
  virtual std::string guid() = 0;
  virtual std::int32_t LastValue() = 0;
  virtual std::string Name() = 0;

 protected:
  ~IKelvoStream() = default;
};

}  // namespace kelvo
