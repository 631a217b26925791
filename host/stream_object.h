#pragma once

// A plug-in's own channel stream (IKelvoStream), one per plug-in, as the
// helper's MyStream answers it. The stream keeps every value it is given;
// the values reach the output only while its plug-in is the active tool,
// which UserInteraction makes it. SetChannel's flag asks the host to
// announce the value: when it is true and the value reaches the output, the
// host raises Msg_Channel_Send (15) with the channel and the value.

#include "core/host_api/stream.h"
#include "host/host_object.h"

namespace kelvo::host {

class StreamObject : public HostObject<StreamObject, IKelvoStream> {
 public:
  // `number` is the plug-in's number, `name` its short name.
  StreamObject(std::shared_ptr<HostState> state, int number, std::string name);

  int number() const { return number_; }
  void setName(std::string name) { name_ = std::move(name); }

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

  static const com::DispatchTable<StreamObject>& table();

 private:
  void set(std::int32_t channel, std::int32_t value, bool announce);

  int number_;
  std::string name_;
  std::int32_t lastChannel_ = 0;
  std::int32_t lastValue_ = 0;
};

}  // namespace kelvo::host
