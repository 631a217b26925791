#pragma once

// A plug-in's own channel stream (IKelvoStream), one per plug-in, as the
// helper's MyStream answers it. The stream keeps every value it is given;
// the values reach the output only while its plug-in is the active tool,
// which UserInteraction makes it. SetChannel's flag asks the host to
// announce the value: when it is true and the value reaches the output, the
// host raises Msg_Channel_Send (15) with the channel and the value.

#include "host/objects/host_behaviour.h"
#include "host_skeleton/stream_members.h"

namespace kelvo::host {

class Stream : public HostBehaviour {
 public:
  // `number` is the plug-in's number, `name` its short name.
  Stream(std::shared_ptr<HostState> state, int number, std::string name);

  int number() const { return number_; }
  void setName(std::string name) { shortName_ = std::move(name); }

  void UserInteraction();
  void SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag);
  std::int32_t GetChannel(std::int32_t channel) const;
  void ResetChannel(std::int32_t channel);
  std::int32_t UsedChannels() const;
  std::int32_t LastChannel() const { return lastChannel_; }
  std::int32_t Id() const { return number_; }
  std::string guid() const;
  std::int32_t LastValue() const { return lastValue_; }
  std::string Name() const { return shortName_; }

 private:
  int number_;
  std::string shortName_;
  std::int32_t lastChannel_ = 0;
  std::int32_t lastValue_ = 0;
};

using StreamObject = HostObject<Stream, IKelvoStream>;

}  // namespace kelvo::host
