#pragma once

// The helper object that Init receives. By name it answers its objects
// (Project, Messages, MyStream, Devices, Translator, CommandManager, the same
// ones on every call), ChannelGetValue(channel) with 0 and
// ChannelIsDimmer(channel) with false; through IKelvoCommands it answers the
// command manager.

#include "core/host_api/commands.h"
#include "tests/support/named_objects.h"
#include "tests/support/recorded_collection.h"
#include "tests/support/recorded_command_manager.h"
#include "tests/support/recorded_stream.h"

namespace kelvo::testing {

class HelperObject : public com::DispatchObject<HelperObject, IKelvoCommands>, public HostObject {
 public:
  explicit HelperObject(std::shared_ptr<HostState> state);

  com::Ptr<kelvo::CommandManager> CommandManager() override;

  // The collection that Devices answers, for the test to fill.
  RecordedCollection& devices() { return *devices_; }

  static const com::DispatchTable<HelperObject>& table();

 private:
  com::Variant ownProject(com::Args& a);
  com::Variant ownMessages(com::Args& a);
  com::Variant ownMyStream(com::Args& a);
  com::Variant ownDevices(com::Args& a);
  com::Variant ownTranslator(com::Args& a);
  com::Variant ownCommandManager(com::Args& a);
  com::Variant ownChannelGetValue(com::Args& a);
  com::Variant ownChannelIsDimmer(com::Args& a);

  com::Ptr<RecordedProject> project_;
  com::Ptr<RecordedMessages> messages_;
  com::Ptr<RecordedStream> stream_;
  com::Ptr<RecordedCollection> devices_;
  com::Ptr<RecordedTranslator> translator_;
  com::Ptr<RecordedCommandManager> commandManager_;
};

}  // namespace kelvo::testing
