#pragma once

// The host's module-information object (class CLSID_HostModuleInfo). Each
// property keeps the last value put, converted to its declared form; one
// never put reads as its form's default (empty text, 0, false, no object).
// Through the interface, text properties are entered as STR, numbers as I4,
// flags as BOOL, ToolWindow and CommandServer as OBJ.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host_skeleton/module_info_members.h"
#include "tests/support/recorded_collection.h"

namespace kelvo::testing {

class ModuleInfoDefaults : public RecordedBehaviour {
 public:
  ModuleInfoDefaults(std::shared_ptr<HostState> state, std::string name);

  // For the test, without entering a call: the property's value (the last
  // one put, or its form's default) and the collection's items.
  com::Variant value(std::string_view property) const;
  std::vector<com::Variant> subscribed() const { return subscribed_->contents(); }

  com::Variant property(std::string_view name) const { return value(name); }
  void setProperty(std::string_view name, com::Variant v);
  com::Ptr<RecordedCollection> SubscribedMessages() const { return subscribed_; }

 private:
  std::map<std::string, com::Variant, std::less<>> values_;
  com::Ptr<RecordedCollection> subscribed_;
};

class RecordedModuleInfo final : public HostObject<ModuleInfoDefaults, HostModuleInfo> {
  using Face = HostObject<ModuleInfoDefaults, HostModuleInfo>;

 public:
  using Face::Face;
};

}  // namespace kelvo::testing
