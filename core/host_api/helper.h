#pragma once

// The host's helper object, which Init hands to the plug-in. The plug-in
// reaches its members by name, through the late-bound helpers of
// platform/com, and asks for each intermediate object afresh on every call.
// I2 and I4 are 16- and 32-bit integers; booleans are 16-bit.
//
//   Member path               Arguments                        Answer
//   Project                   -                                the current project
//   Project.Name              -                                text
//   Project.BaseFilename      -                                text
//   Messages                  -                                the message bus
//   Messages.Send             code I4, arg1 I2, arg2 I2        delivered to every
//                                                              subscribed plug-in
//   MyStream                  -                                the plug-in's IKelvoStream
//   MyStream.UserInteraction  -                                (stream.h)
//   MyStream.SetChannel       channel, value, flag             I2, I2, BOOL by value, or
//                                                              I4, I4 by reference, BOOL
//   MyStream.GetChannel       channel I2                       the stream's value
//   MyStream.ResetChannel     channel I2                       -
//   MyStream.UsedChannels, LastChannel, Id, guid, LastValue, Name   property reads
//   ChannelGetValue           channel I2                       the host's output value
//   ChannelIsDimmer           absolute channel I4              BOOL
//   Devices                   -                                a com::ICollection of HostDevice
//   Devices.Count             -                                I4
//   Translator                -                                the translator
//   Translator.Translate      text STR                         the caption to show
//
// The helper also answers IKelvoCommands (commands.h) by its identifier.

#include "core/host_api/commands.h"
#include "core/host_api/devices.h"
#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "core/host_api/stream.h"

namespace kelvo {

// The objects the helper hands out that are reached by name only.
struct HostProject : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{3C8E1F40-6A2B-4D9C-8E71-0B5D2A9F6C11}");

 protected:
  ~HostProject() = default;
};
struct HostMessages : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{3C8E1F40-6A2B-4D9C-8E71-0B5D2A9F6C12}");

 protected:
  ~HostMessages() = default;
};
struct HostTranslator : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{3C8E1F40-6A2B-4D9C-8E71-0B5D2A9F6C13}");

 protected:
  ~HostTranslator() = default;
};

}  // namespace kelvo
