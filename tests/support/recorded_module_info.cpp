/*
 * Stores a module property only when it is put, and answers a read from that store or else from
 * the default of the property's form.
 */
#include "tests/support/recorded_module_info.h"

namespace kelvo::testing {

ModuleInfoDefaults::ModuleInfoDefaults(std::shared_ptr<HostState> state, std::string name)
    : RecordedBehaviour(std::move(state), std::move(name)),
      subscribed_(com::make<RecordedCollection>(state_, "SubscribedMessages")) {}

com::Variant ModuleInfoDefaults::value(std::string_view property) const {
  const ModuleInfoProperty& p = moduleInfoProperty(property);
  // Looks up the name from the property table, the same key setProperty writes.
  const auto it = values_.find(p.name);
  return it != values_.end() ? it->second : unsetValue(p.form);
}

void ModuleInfoDefaults::setProperty(std::string_view property, com::Variant v) {
  values_[std::string(moduleInfoProperty(property).name)] = std::move(v);
}

}  // namespace kelvo::testing
