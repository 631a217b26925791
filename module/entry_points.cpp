// The module's four entry points, the only symbols it exports. They answer
// with result codes: every failure inside becomes its error's code, and the
// error is left for the caller beside it.

#include <exception>
#include <filesystem>
#include <string>

#include "core/plugin_ids.h"
#include "module/class_factory.h"
#include "module/registration.h"
#include "platform/com/module_library.h"

#define KELVO_ENTRY_POINT extern "C" __attribute__((visibility("default")))

namespace {

// The failure's own code, or the general failure for anything else; the
// error itself is left for the caller (com::takeEntryPointError).
std::int32_t codeOf(const std::exception_ptr& failure) noexcept {
  try {
    try {
      std::rethrow_exception(failure);
    } catch (const com::Error& e) {
      com::setEntryPointError(e);
      return e.code();
    } catch (const std::exception& e) {
      com::setEntryPointError(com::Error(com::codes::fail, e.what()));
      return com::codes::fail;
    }
  } catch (...) {
    return com::codes::fail;
  }
}

// The absolute path of this module's file.
std::string modulePath() {
  static const int inThisModule = 0;
  const std::string path = com::binaryPathOf(&inThisModule);
  if (path.empty()) throw com::Error(com::codes::fail, "The module's own path is unknown");
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

KELVO_ENTRY_POINT std::int32_t DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                                 void** object) {
  if (!object) return com::codes::pointer;
  *object = nullptr;
  if (!clsid || !iid) return com::codes::pointer;
  if (*clsid != kelvo::CLSID_clsKelvoPlugIn) return com::codes::classNotAvailable;
  try {
    const com::Ptr<kelvo::PluginFactory> factory = com::make<kelvo::PluginFactory>();
    *object = factory->queryInterface(*iid);
    return *object ? com::codes::ok : com::codes::noInterface;
  } catch (...) {
    return codeOf(std::current_exception());
  }
}

KELVO_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return com::moduleCount().idle() ? com::codes::ok : com::codes::falseResult;
}

KELVO_ENTRY_POINT std::int32_t DllRegisterServer() {
  try {
    kelvo::registerServer(com::Registry::process(), modulePath());
    return com::codes::ok;
  } catch (...) {
    return codeOf(std::current_exception());
  }
}

KELVO_ENTRY_POINT std::int32_t DllUnregisterServer() {
  try {
    kelvo::unregisterServer(com::Registry::process());
    return com::codes::ok;
  } catch (...) {
    return codeOf(std::current_exception());
  }
}
