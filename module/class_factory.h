#pragma once

#include "platform/com/entry_points.h"
#include "platform/com/object.h"

namespace kelvo {

// The class factory of clsKelvoPlugIn, the module's one creatable class.
// The factory is itself one of the module's live objects; its locks keep
// the module loaded until they are taken back.
class PluginFactory final : public com::Object<com::IClassFactory> {
 public:
  // A new plug-in object asked for iid; fails with the no-interface error
  // for an interface the plug-in does not implement.
  void* createInstance(const com::Guid& iid) override;
  void lockServer(bool lock) noexcept override;
};

}  // namespace kelvo
