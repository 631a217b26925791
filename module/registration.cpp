/*
 * Keeps three key trees in the registry, for the class, its programmatic id and one version of the
 * type library. Both functions build their keys with the same helpers, so unregisterServer finds
 * what registerServer wrote.
 */
#include "module/registration.h"

#include "core/plugin_ids.h"

namespace kelvo {

namespace {

std::string classKey() {
  return "CLSID/" + CLSID_clsKelvoPlugIn.toString();
}

std::string progIdKey() {
  return "ProgID/" + std::string(progIdKelvoPlugIn);
}

std::string typeLibKey() {
  return "TypeLib/" + LIBID_Kelvo_Test.toString() + "/" + std::string(typeLibVersion);
}

}  // namespace

void registerServer(com::Registry& registry, const std::string& modulePath) {
  registry.set(classKey() + "/InprocServer32", modulePath);
  registry.set(classKey() + "/ProgID", std::string(progIdKelvoPlugIn));
  registry.set(classKey() + "/TypeLib", LIBID_Kelvo_Test.toString());
  registry.set(progIdKey() + "/CLSID", CLSID_clsKelvoPlugIn.toString());
  registry.set(typeLibKey(), std::string(typeLibHelp));
  // The module path stands here and under InprocServer32; both are rewritten when the module
  // registers from another place.
  registry.set(typeLibKey() + "/path", modulePath);
  registry.save();
}

void unregisterServer(com::Registry& registry) {
  registry.removeTree(classKey());
  registry.removeTree(progIdKey());
  registry.removeTree(typeLibKey());
  registry.save();
}

}  // namespace kelvo
