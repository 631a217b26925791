#include "tests/support/helper_object.h"

namespace kelvo::testing {

using com::CallKind;
using com::Variant;

HelperObject::HelperObject(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "Helper"),
      project_(com::make<RecordedProject>(state_)),
      messages_(com::make<RecordedMessages>(state_)),
      stream_(com::make<RecordedStream>(state_)),
      devices_(com::make<RecordedCollection>(state_, "Devices")),
      translator_(com::make<RecordedTranslator>(state_)),
      commandManager_(com::make<RecordedCommandManager>(state_)) {
  attachLog(&state_->log, name_);
}

Variant HelperObject::ownProject(com::Args&) {
  return Variant(project_);
}
Variant HelperObject::ownMessages(com::Args&) {
  return Variant(messages_);
}
Variant HelperObject::ownMyStream(com::Args&) {
  return Variant(stream_);
}
Variant HelperObject::ownDevices(com::Args&) {
  return Variant(devices_);
}
Variant HelperObject::ownTranslator(com::Args&) {
  return Variant(translator_);
}
Variant HelperObject::ownCommandManager(com::Args&) {
  return Variant(commandManager_);
}
Variant HelperObject::ownChannelGetValue(com::Args&) {
  return Variant(std::int32_t{0});
}
Variant HelperObject::ownChannelIsDimmer(com::Args&) {
  return Variant(false);
}

com::Ptr<kelvo::CommandManager> HelperObject::CommandManager() {
  return call(
      "CommandManager", CallKind::PropertyGet, {},
      [this](com::Args& a) { return ownCommandManager(a); },
      [](const Variant& r) { return objectAs<kelvo::CommandManager>(r); });
}

const com::DispatchTable<HelperObject>& HelperObject::table() {
  static const com::DispatchTable<HelperObject> t = [] {
    using T = HelperObject;
    com::DispatchTable<T> d;
    d.get("Project", byName<T>(0, 0, &T::ownProject));
    d.get("Messages", byName<T>(0, 0, &T::ownMessages));
    d.get("MyStream", byName<T>(0, 0, &T::ownMyStream));
    d.method("ChannelGetValue", byName<T>(1, 1, &T::ownChannelGetValue));
    d.method("ChannelIsDimmer", byName<T>(1, 1, &T::ownChannelIsDimmer));
    d.get("Devices", byName<T>(0, 0, &T::ownDevices));
    d.get("Translator", byName<T>(0, 0, &T::ownTranslator));
    d.get("CommandManager", byName<T>(0, 0, &T::ownCommandManager));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
