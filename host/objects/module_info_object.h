#pragma once

// The host's module-information object (class CLSID_HostModuleInfo), which a
// plug-in creates and fills in its ModuleInfo. Each property keeps the last
// value put, converted to its declared kind (text, 32-bit number, 16-bit
// flag, object); one never put reads as the host's default (empty text, 0,
// false, no object). The host reads what was set, in the order the plug-in
// first set each property, without entering a call.

#include <string>
#include <utility>
#include <vector>

#include "host/objects/host_behaviour.h"
#include "host/objects/logged_collection.h"
#include "host_skeleton/module_info_members.h"

namespace kelvo::host {

class ModuleInfo : public HostBehaviour {
 public:
  explicit ModuleInfo(std::shared_ptr<HostState> state);

  // ---- For the host, without entering a call ----
  // (property, value) in the order each was first set.
  const std::vector<std::pair<std::string, com::Variant>>& setInOrder() const { return set_; }
  com::Variant value(std::string_view property) const;
  std::string shortName() const { return value("ShortName").toText(); }
  std::string title() const { return value("Title").toText(); }
  com::Ptr<com::Unknown> toolWindow() const { return value("ToolWindow").toObject(); }
  std::vector<com::Variant> subscribed() const { return subscribed_->contents(); }

  // ---- HostModuleInfo ----
  com::Variant property(std::string_view name) const { return value(name); }
  void setProperty(std::string_view name, com::Variant v);
  com::Ptr<LoggedCollection> SubscribedMessages() const { return subscribed_; }

 private:
  std::vector<std::pair<std::string, com::Variant>> set_;
  com::Ptr<LoggedCollection> subscribed_;
};

using ModuleInfoObject = HostObject<ModuleInfo, HostModuleInfo>;

}  // namespace kelvo::host
