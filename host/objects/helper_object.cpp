/*
 * Answers a plug-in's questions from the shared host state: channel values come from the output,
 * the dimmer test and the device list from the state's rig data.
 */
#include "host/objects/helper_object.h"

#include "host/objects/logged_collection.h"
#include "host/objects/shared_objects.h"

namespace kelvo::host {

// The base class takes over the state first and leaves the parameter empty, so the three objects
// must be made from the state_ member.
Helper::Helper(std::shared_ptr<HostState> state, com::Ptr<StreamObject> stream)
    : HostBehaviour(std::move(state), "Helper"),
      stream_(std::move(stream)),
      project_(com::make<ProjectObject>(state_)),
      messages_(com::make<MessagesObject>(state_)),
      translator_(com::make<TranslatorObject>(state_)) {}

std::int32_t Helper::ChannelGetValue(std::int32_t channel) const {
  return state_->output.value(channel);
}

bool Helper::ChannelIsDimmer(std::int32_t channel) const {
  ChannelOutput::checkChannel(channel);
  return state_->rig().isDimmer(channel);
}

com::Ptr<LoggedCollection> Helper::Devices() const {
  auto devices = com::make<LoggedCollection>(state_, "Devices");
  for (const auto& device : deviceObjects(*state_)) devices->append(com::Variant(device));
  return devices;
}

com::Ptr<kelvo::CommandManager> Helper::CommandManager() const {
  return commandManagerObject(*state_);
}

}  // namespace kelvo::host
