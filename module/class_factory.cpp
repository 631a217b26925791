/*
 * Makes a new plug-in object for each request and passes server locks on to the module count that
 * DllCanUnloadNow asks.
 */
#include "module/class_factory.h"

#include "module/clsKelvoPlugIn.h"

namespace kelvo {

void* PluginFactory::createInstance(const com::Guid& iid) {
  const com::Ptr<clsKelvoPlugIn> plugin = com::make<clsKelvoPlugIn>();
  // The local Ptr gives up its reference on return; the caller's pointer lives on the one
  // queryInterface took.
  void* answer = plugin->queryInterface(iid);
  if (!answer) throw com::Error::noInterface();
  return answer;
}

void PluginFactory::lockServer(bool lock) noexcept {
  if (lock) {
    com::moduleCount().lock();
  } else {
    com::moduleCount().unlock();
  }
}

}  // namespace kelvo
