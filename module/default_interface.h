#pragma once

// _clsKelvoPlugIn, the default interface of the plug-in class: dual, with
// the one member PluginName at its fixed dispatch id.

#include <string>

#include "core/plugin_ids.h"
#include "platform/com/dispatch.h"

namespace kelvo {

struct _clsKelvoPlugIn : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = IID_clsKelvoPlugInDefault;

  virtual std::string PluginName() = 0;  // read-only property

 protected:
  ~_clsKelvoPlugIn() = default;
};

}  // namespace kelvo
