/*
 * Keeps the properties a plug-in puts as a list in first-put order; unset ones are answered by
 * their form.
 */
#include "host/objects/module_info_object.h"

namespace kelvo::host {

ModuleInfo::ModuleInfo(std::shared_ptr<HostState> state)
    : HostBehaviour(state, "HostModuleInfo"),
      subscribed_(com::make<LoggedCollection>(std::move(state), "SubscribedMessages")) {}

com::Variant ModuleInfo::value(std::string_view property) const {
  const ModuleInfoProperty& p = moduleInfoProperty(property);
  for (const auto& [name, v] : set_) {
    if (name == p.name) return v;
  }
  return unsetValue(p.form);
}

void ModuleInfo::setProperty(std::string_view property, com::Variant v) {
  // Looking the name up first rejects unknown names before anything is stored, and lets "title"
  // and "TITLE" share one entry.
  const ModuleInfoProperty& p = moduleInfoProperty(property);
  for (auto& [name, old] : set_) {
    if (name == p.name) {
      old = std::move(v);
      return;
    }
  }
  set_.emplace_back(std::string(p.name), std::move(v));
}

}  // namespace kelvo::host
