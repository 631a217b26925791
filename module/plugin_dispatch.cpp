// The plug-in's members by name. PluginName stands at its fixed dispatch id;
// the others are numbered in their declared order. By-reference arguments
// are read, never written.

#include "module/clsKelvoPlugIn.h"

namespace kelvo {

const com::DispatchTable<clsKelvoPlugIn>& clsKelvoPlugIn::table() {
  using T = clsKelvoPlugIn;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.get("PluginName", &T::PluginName, DISPID_PluginName);
    d.method("Disable", &T::Disable);
    d.method("Enable", &T::Enable);
    d.method("Configure", &T::Configure);
    // The helper is kept exactly as the caller passed it; the two texts are
    // not read.
    d.method("Init",
             [](T& p, const com::Variant&, const com::Variant&, const com::Variant& helper) {
               return p.init(com::Variant::object(helper.toObject()));
             });
    d.method("MessageHandle", &T::MessageHandle);
    d.method("Term", &T::Term);
    d.get("ModuleInfo", &T::ModuleInfo);
    return d;
  }();
  return t;
}

}  // namespace kelvo
