#include "platform/com/module_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>

namespace com {

namespace {

std::string hex(std::int32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(code));
  return buf;
}

template <class Fn>
Fn resolve(void* handle, const std::string& path, const char* symbol) {
  dlerror();
  void* p = dlsym(handle, symbol);
  if (!p) {
    dlclose(handle);
    throw Error(codes::moduleLoad, path + ": entry point " + symbol + " not found");
  }
  return reinterpret_cast<Fn>(p);
}

}  // namespace

ModuleLibrary::ModuleLibrary(std::string path) : path_(std::move(path)) {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    throw Error(codes::fileNotFound, path_ + ": file not found");
  }
  if (!S_ISREG(st.st_mode)) throw Error(codes::moduleLoad, path_ + ": not a module file");
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    throw Error(codes::moduleLoad, path_ + ": not a loadable module (" + (why ? why : "?") + ")");
  }
  getClassObject_ = resolve<DllGetClassObjectFn>(handle_, path_, "DllGetClassObject");
  canUnloadNow_ = resolve<DllCanUnloadNowFn>(handle_, path_, "DllCanUnloadNow");
  registerServer_ = resolve<DllRegisterServerFn>(handle_, path_, "DllRegisterServer");
  unregisterServer_ = resolve<DllUnregisterServerFn>(handle_, path_, "DllUnregisterServer");
}

ModuleLibrary::~ModuleLibrary() {
  if (handle_ && canUnloadNow()) dlclose(handle_);
}

Ptr<IClassFactory> ModuleLibrary::classFactory(const Guid& clsid) const {
  void* out = nullptr;
  const std::int32_t rc = getClassObject_(&clsid, &IClassFactory::iid, &out);
  if (rc != codes::ok || !out) {
    throw Error(rc != codes::ok ? rc : codes::classNotAvailable,
                path_ + ": DllGetClassObject failed for " + clsid.toString() + " (" + hex(rc) +
                    ")");
  }
  return Ptr<IClassFactory>::adopt(static_cast<IClassFactory*>(out));
}

bool ModuleLibrary::canUnloadNow() const { return canUnloadNow_() == codes::ok; }

void ModuleLibrary::registerServer() const {
  const std::int32_t rc = registerServer_();
  if (rc != codes::ok) {
    throw Error(rc, path_ + ": DllRegisterServer failed (" + hex(rc) + ")");
  }
}

void ModuleLibrary::unregisterServer() const {
  const std::int32_t rc = unregisterServer_();
  if (rc != codes::ok) {
    throw Error(rc, path_ + ": DllUnregisterServer failed (" + hex(rc) + ")");
  }
}

std::string binaryPathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

}  // namespace com
