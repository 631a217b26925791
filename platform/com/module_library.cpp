#include "platform/com/module_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "platform/com/elf_image.h"

namespace kelvo::com {

namespace {

std::string hex(std::int32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(code));
  return buf;
}

// Whether the symbol at `address` is code: a library may export data under
// an entry point's name, and calling that would jump into it.
bool isFunction(void* address) {
  Dl_info info{};
  void* entry = nullptr;
  if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || !entry) return false;
  const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
  const unsigned type = ELF64_ST_TYPE(symbol->st_info);
  return type == STT_FUNC || type == STT_GNU_IFUNC;
}

template <class Fn>
Fn resolve(void* handle, const std::string& path, const char* symbol) {
  dlerror();
  void* p = dlsym(handle, symbol);
  if (!p || !isFunction(p)) {
    dlclose(handle);
    throw Error(codes::moduleLoad,
                path + ": entry point " + symbol + (p ? " is not a function" : " not found"));
  }
  return reinterpret_cast<Fn>(p);
}

// The entry point's failure, with the error the module left beside its code.
Error entryPointFailure(const std::string& path, const char* name, std::int32_t rc) {
  const std::optional<Error> reason = takeEntryPointError();
  if (reason && reason->code() == rc) {
    return Error(rc, path + ": " + name + " failed: " + reason->description());
  }
  return Error(rc, path + ": " + name + " failed (" + hex(rc) + ")");
}

}  // namespace

ModuleLibrary::ModuleLibrary(std::string path) : path_(std::move(path)) {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    throw Error(codes::fileNotFound, path_ + ": file not found");
  }
  if (!S_ISREG(st.st_mode)) throw Error(codes::moduleLoad, path_ + ": not a module file");
  if (const std::optional<std::string> why = whyNotLoadable(path_)) {
    throw Error(codes::moduleLoad, path_ + ": not a loadable module (" + *why + ")");
  }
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
  if (!handle_) return;
  // A module whose answer fails stays mapped: it may still be in use. Its
  // host asks the module itself before it lets go and reports the failure
  // there; a destructor has no one to tell.
  try {
    if (canUnloadNow()) dlclose(handle_);
  } catch (const Error&) {
    return;
  }
}

Ptr<IClassFactory> ModuleLibrary::classFactory(const Guid& clsid) const {
  void* out = nullptr;
  const std::int32_t rc = getClassObject_(&clsid, &IClassFactory::iid, &out);
  if (rc != codes::ok || !out) {
    throw Error(
        rc != codes::ok ? rc : codes::classNotAvailable,
        path_ + ": DllGetClassObject failed for " + clsid.toString() + " (" + hex(rc) + ")");
  }
  return Ptr<IClassFactory>::adopt(static_cast<IClassFactory*>(out));
}

bool ModuleLibrary::canUnloadNow() const {
  // The entry point is a C function; a module that throws out of it all the
  // same fails like any other call, with its path.
  try {
    return canUnloadNow_() == codes::ok;
  } catch (const Error& e) {
    throw Error(e.code(), path_ + ": DllCanUnloadNow failed: " + e.description());
  } catch (const std::exception& e) {
    throw Error(codes::fail, path_ + ": DllCanUnloadNow failed: unexpected failure: " + e.what());
  } catch (...) {
    throw Error(codes::fail,
                path_ + ": DllCanUnloadNow failed: unexpected failure of an unknown kind");
  }
}

void ModuleLibrary::registerServer() const {
  takeEntryPointError();
  const std::int32_t rc = registerServer_();
  if (rc != codes::ok) throw entryPointFailure(path_, "DllRegisterServer", rc);
}

void ModuleLibrary::unregisterServer() const {
  takeEntryPointError();
  const std::int32_t rc = unregisterServer_();
  if (rc != codes::ok) throw entryPointFailure(path_, "DllUnregisterServer", rc);
}

std::string binaryPathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

}  // namespace kelvo::com
