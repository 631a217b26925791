#pragma once

// The helper object a plug-in receives in Init, one per plug-in. By name it
// answers Project, Messages, MyStream (the plug-in's own stream),
// ChannelGetValue, ChannelIsDimmer, Devices (a new collection of the rig's
// device objects on every read), Translator and CommandManager; it also
// answers the command interface IKelvoCommands by its identifier.

#include "host/objects/host_behaviour.h"
#include "host/objects/logged_collection.h"
#include "host/objects/named_objects.h"
#include "host/objects/stream_object.h"
#include "host_skeleton/helper_members.h"

namespace kelvo::host {

class Helper : public HostBehaviour {
 public:
  Helper(std::shared_ptr<HostState> state, com::Ptr<StreamObject> stream);

  const com::Ptr<StreamObject>& stream() const { return stream_; }

  com::Ptr<ProjectObject> Project() const { return project_; }
  com::Ptr<MessagesObject> Messages() const { return messages_; }
  com::Ptr<StreamObject> MyStream() const { return stream_; }
  std::int32_t ChannelGetValue(std::int32_t channel) const;
  bool ChannelIsDimmer(std::int32_t channel) const;
  com::Ptr<LoggedCollection> Devices() const;
  com::Ptr<TranslatorObject> Translator() const { return translator_; }
  com::Ptr<kelvo::CommandManager> CommandManager() const;

 private:
  com::Ptr<StreamObject> stream_;
  com::Ptr<ProjectObject> project_;
  com::Ptr<MessagesObject> messages_;
  com::Ptr<TranslatorObject> translator_;
};

using HelperObject = HostObject<Helper, IKelvoCommands>;

}  // namespace kelvo::host
