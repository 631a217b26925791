/*
 * Answers a plug-in's requests by name from one dispatch table that all helpers share. The
 * project, messages, translator and stream objects are held from construction on, so asking again
 * gives the same object, while channel values, rig data and devices are read from the shared host
 * state at each call.
 */
#include "host/helper_object.h"

#include "host/command_manager_object.h"
#include "host/device_object.h"
#include "host/logged_collection.h"

namespace kelvo::host {

using com::CallKind;
using com::Variant;

HelperObject::HelperObject(std::shared_ptr<HostState> state, com::Ptr<StreamObject> stream)
    : HostObject(std::move(state), "Helper"),
      stream_(std::move(stream)),
      project_(com::make<ProjectObject>(state_)),
      messages_(com::make<MessagesObject>(state_)),
      translator_(com::make<TranslatorObject>(state_)) {}

com::Ptr<kelvo::CommandManager> HelperObject::CommandManager() {
  // Asks for the property by name instead of reading the state here, then converts the answer to
  // the interface.
  return objectAs<kelvo::CommandManager>(self("CommandManager", CallKind::PropertyGet));
}

const com::DispatchTable<HelperObject>& HelperObject::table() {
  // Built on the first call and kept. The handlers capture nothing and get their helper as h,
  // which is why one table can serve several helpers.
  static const com::DispatchTable<HelperObject> t = [] {
    using T = HelperObject;
    com::DispatchTable<T> d;
    d.get("Project", [](T& h, com::Args& a) {
      a.expect(0);
      return Variant(h.project_);
    });
    d.get("Messages", [](T& h, com::Args& a) {
      a.expect(0);
      return Variant(h.messages_);
    });
    d.get("MyStream", [](T& h, com::Args& a) {
      a.expect(0);
      return Variant(h.stream_);
    });
    d.method("ChannelGetValue", [](T& h, com::Args& a) {
      a.expect(1);
      return Variant(static_cast<std::int32_t>(h.state_->output.value(a[0].toI4())));
    });
    d.method("ChannelIsDimmer", [](T& h, com::Args& a) {
      a.expect(1);
      const std::int32_t channel = a[0].toI4();
      // Checked first, so the rig is asked only about a channel that passed.
      ChannelOutput::checkChannel(channel);
      return Variant(h.state_->rig().isDimmer(channel));
    });
    d.get("Devices", [](T& h, com::Args& a) {
      a.expect(0);
      // A new collection for each get: one handed out earlier keeps the list as it was then.
      auto devices = com::make<LoggedCollection>(h.state_, "Devices");
      for (const auto& device : h.state_->devices()) devices->append(Variant(device));
      return Variant(devices);
    });
    d.get("Translator", [](T& h, com::Args& a) {
      a.expect(0);
      return Variant(h.translator_);
    });
    d.get("CommandManager", [](T& h, com::Args& a) {
      a.expect(0);
      return Variant(h.state_->commandManager());
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
