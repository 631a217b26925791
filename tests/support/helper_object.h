#pragma once

// The helper object that Init receives. By name it answers its objects
// (Project, Messages, MyStream, Devices, Translator, CommandManager, the same
// ones on every call), ChannelGetValue(channel) with 0 and
// ChannelIsDimmer(channel) with false; through IKelvoCommands it answers the
// command manager.

#include "host_skeleton/helper_members.h"
#include "tests/support/named_objects.h"
#include "tests/support/recorded_collection.h"
#include "tests/support/recorded_command_manager.h"
#include "tests/support/recorded_stream.h"

namespace kelvo::testing {

class HelperDefaults : public RecordedBehaviour {
 public:
  explicit HelperDefaults(std::shared_ptr<HostState> state);

  // The collection that Devices answers, for the test to fill.
  RecordedCollection& devices() { return *objects_.devices; }

  com::Variant Project() const { return objects_.project; }
  com::Variant Messages() const { return objects_.messages; }
  com::Variant MyStream() const { return objects_.stream; }
  std::int32_t ChannelGetValue(std::int32_t) const { return 0; }
  com::Bool16 ChannelIsDimmer(std::int32_t) const { return false; }
  com::Variant Devices() const { return com::Variant(objects_.devices); }
  com::Variant Translator() const { return objects_.translator; }
  com::Ptr<RecordedCommandManager> CommandManager() const { return objects_.commandManager; }

 private:
  // The same objects on every call.
  struct Objects {
    com::Variant project, messages, stream, translator;
    com::Ptr<RecordedCollection> devices;
    com::Ptr<RecordedCommandManager> commandManager;
  } objects_;
};

using HelperObject = HostObject<HelperDefaults, IKelvoCommands>;

}  // namespace kelvo::testing
