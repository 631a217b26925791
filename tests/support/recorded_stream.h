#pragma once

// The plug-in's stream on the host (the helper's MyStream), reached by name
// or through IKelvoStream. Its arguments are entered as they came (SetChannel
// takes I2 or I4, by value or by reference); GetChannel and the numeric
// properties answer 0, guid and Name an empty text.

#include "core/host_api/stream.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class RecordedStream : public com::DispatchObject<RecordedStream, IKelvoStream>, public HostObject {
 public:
  explicit RecordedStream(std::shared_ptr<HostState> state);

  void UserInteraction() override;
  void SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag) override;
  std::int32_t GetChannel(std::int32_t channel) override;
  void ResetChannel(std::int32_t channel) override;
  std::int32_t UsedChannels() override;
  std::int32_t LastChannel() override;
  std::int32_t Id() override;
  std::string guid() override;
  std::int32_t LastValue() override;
  std::string Name() override;

  static const com::DispatchTable<RecordedStream>& table();

 private:
  com::Variant ownNothing(com::Args& a);
  com::Variant ownNumber(com::Args& a);
  com::Variant ownText(com::Args& a);

  std::int32_t number(std::string_view member);
  std::string text(std::string_view member);
};

}  // namespace kelvo::testing
