/*
 * Opens a module with the loader and calls its entry points directly, with no host in between. The
 * constructor refuses a file in stages: first by its headers, then by dlopen, then by each entry
 * point's symbol, so the calling methods can rely on all four pointers being set. Those calls pass
 * through one wrapper that turns an exception into a failed check, and hand the result code back
 * unjudged for the caller to weigh.
 */
#include "host/validator/raw_module.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <exception>
#include <optional>

#include "host/validator/check.h"
#include "platform/com/elf_image.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"

namespace kelvo::validator {

namespace {

template <class Fn>
Fn resolve(void* handle, const char* name) {
  ::dlerror();
  // The pointer is checked twice before the cast: it must exist, and it must be code, since a call
  // through the address of data would crash the check.
  void* symbol = ::dlsym(handle, name);
  expect(symbol != nullptr, std::string("the module exports no ") + name);
  expect(isFunctionSymbol(symbol), std::string(name) + " is exported, but not as a function");
  return reinterpret_cast<Fn>(symbol);
}

// Calls the entry point; one that throws fails the check.
template <class Call>
std::int32_t guarded(const char* name, Call&& call) {
  // The handlers run from the narrowest type to the widest, so that a com::Error is reported with
  // its own description and something that is no std::exception is still caught.
  try {
    return call();
  } catch (const com::Error& e) {
    fail(std::string(name) + " threw com::Error (" + e.description() +
         ") instead of answering a result code");
  } catch (const std::exception& e) {
    fail(std::string(name) + " threw an exception (" + e.what() +
         ") instead of answering a result code");
  } catch (...) {
    fail(std::string(name) + " threw instead of answering a result code");
  }
}

}  // namespace

bool isFunctionSymbol(void* address) {
  Dl_info info{};
  void* entry = nullptr;
  // dladdr1 hands back the symbol's own ELF entry, which tells its type. An address it cannot
  // place, or one without an entry, counts as no function.
  if (::dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || !entry) return false;
  // The type is the low four bits of st_info: 0x12 gives 2, a function, and 0x11 gives 1, a data
  // object.
  const unsigned type = ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(entry)->st_info);
  return type == STT_FUNC || type == STT_GNU_IFUNC;
}

RawModule::RawModule(const std::string& path) : path_(path) {
  // The loader trusts the file's headers: a module cut short would be
  // mapped past its end and end the check with SIGBUS instead of a reason.
  if (const std::optional<std::string> why = com::whyNotLoadable(path)) {
    fail("not a loadable module: " + *why);
  }
  // RTLD_NOW resolves the symbols at once, so a missing function fails here and not in the middle
  // of a later call. RTLD_LOCAL keeps the module's names from serving other modules.
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // dlerror may answer null, from which a std::string must not be built.
    const char* why = ::dlerror();
    fail("not a loadable module: " + std::string(why ? why : "dlopen refused it"));
  }
  getClassObject_ = resolve<DllGetClassObjectFn>(handle_, "DllGetClassObject");
  canUnloadNow_ = resolve<DllCanUnloadNowFn>(handle_, "DllCanUnloadNow");
  registerServer_ = resolve<DllRegisterServerFn>(handle_, "DllRegisterServer");
  unregisterServer_ = resolve<DllUnregisterServerFn>(handle_, "DllUnregisterServer");
}

RawModule::~RawModule() {
  // Gives up this hold only; the module stays mapped while another dlopen of it is open.
  if (handle_) ::dlclose(handle_);
}

std::int32_t RawModule::registerServer() const {
  return guarded("DllRegisterServer", [this] { return registerServer_(); });
}

std::int32_t RawModule::unregisterServer() const {
  return guarded("DllUnregisterServer", [this] { return unregisterServer_(); });
}

std::int32_t RawModule::canUnloadNow() const {
  return guarded("DllCanUnloadNow", [this] { return canUnloadNow_(); });
}

std::int32_t RawModule::getClassObject(const com::Guid& clsid, const com::Guid& iid,
                                       void** object) const {
  // The two ids go by address, and `object` is passed on as it came, without a test for null.
  return guarded("DllGetClassObject", [&, this] { return getClassObject_(&clsid, &iid, object); });
}

// Looks the module up by the path the constructor was given.
std::vector<com::Guid> RawModule::registeredClasses() const {
  return com::Registry::process().classesOfModule(path_);
}

std::string resultText(std::int32_t code) {
  char hex[16];
  // The cast prints a negative code as its bit pattern, -1 as 0xFFFFFFFF. That takes 10 characters
  // and the closing NUL, within the 16 of the buffer.
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  const char* name = nullptr;
  switch (code) {
    case com::codes::ok:
      name = "ok";
      break;
    case com::codes::falseResult:
      name = "false";
      break;
    case com::codes::fail:
      name = "failure";
      break;
    case com::codes::noInterface:
      name = "no such interface";
      break;
    case com::codes::pointer:
      name = "bad pointer";
      break;
    case com::codes::classNotAvailable:
      name = "class not available";
      break;
    case com::codes::classNotRegistered:
      name = "class not registered";
      break;
    // A code without a name here is still reported, as the bare hex number.
    default:
      break;
  }
  return name ? std::string(hex) + " (" + name + ")" : std::string(hex);
}

}  // namespace kelvo::validator
