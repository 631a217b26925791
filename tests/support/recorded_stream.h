#pragma once

// The plug-in's stream on the host (the helper's MyStream), reached by name
// or through IKelvoStream. Its arguments are entered as they came (SetChannel
// takes I2 or I4, by value or by reference); GetChannel and the numeric
// properties answer 0, guid and Name an empty text.

#include "host_skeleton/stream_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class StreamDefaults : public RecordedBehaviour {
 public:
  using RecordedBehaviour::RecordedBehaviour;

  void UserInteraction() {}
  void SetChannel(std::int32_t, std::int32_t, com::Bool16) {}
  std::int32_t GetChannel(std::int32_t) const { return 0; }
  void ResetChannel(std::int32_t) {}
  std::int32_t UsedChannels() const { return 0; }
  std::int32_t LastChannel() const { return 0; }
  std::int32_t Id() const { return 0; }
  std::string guid() const { return {}; }
  std::int32_t LastValue() const { return 0; }
  std::string Name() const { return {}; }
};

using RecordedStream = HostObject<StreamDefaults, IKelvoStream>;

}  // namespace kelvo::testing
