#pragma once

// The helper object a plug-in receives in Init, one per plug-in. By name it
// answers Project, Messages, MyStream (the plug-in's own stream),
// ChannelGetValue, ChannelIsDimmer, Devices, Translator and CommandManager;
// it also answers the command interface IKelvoCommands by its identifier.

#include "core/host_api/commands.h"
#include "host/host_object.h"
#include "host/named_objects.h"
#include "host/stream_object.h"

namespace kelvo::host {

class HelperObject : public HostObject<HelperObject, IKelvoCommands> {
 public:
  HelperObject(std::shared_ptr<HostState> state, com::Ptr<StreamObject> stream);

  const com::Ptr<StreamObject>& stream() const { return stream_; }

  com::Ptr<kelvo::CommandManager> CommandManager() override;

  static const com::DispatchTable<HelperObject>& table();

 private:
  com::Ptr<StreamObject> stream_;
  com::Ptr<ProjectObject> project_;
  com::Ptr<MessagesObject> messages_;
  com::Ptr<TranslatorObject> translator_;
};

}  // namespace kelvo::host
