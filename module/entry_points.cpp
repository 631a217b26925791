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
    } catch (const kelvo::com::Error& e) {
      kelvo::com::setEntryPointError(e);
      return e.code();
    } catch (const std::exception& e) {
      kelvo::com::setEntryPointError(kelvo::com::Error(kelvo::com::codes::fail, e.what()));
      return kelvo::com::codes::fail;
    }
  } catch (...) {
    return kelvo::com::codes::fail;
  }
}

// The absolute path of this module's file.
std::string modulePath() {
  static const int inThisModule = 0;
  const std::string path = kelvo::com::binaryPathOf(&inThisModule);
  if (path.empty())
    throw kelvo::com::Error(kelvo::com::codes::fail, "The module's own path is unknown");
  return std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

KELVO_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid* clsid,
                                                 const kelvo::com::Guid* iid, void** object) {
  if (!object) return kelvo::com::codes::pointer;
  *object = nullptr;
  if (!clsid || !iid) return kelvo::com::codes::pointer;
  if (*clsid != kelvo::CLSID_clsKelvoPlugIn) return kelvo::com::codes::classNotAvailable;
  try {
    const kelvo::com::Ptr<kelvo::PluginFactory> factory = kelvo::com::make<kelvo::PluginFactory>();
    *object = factory->queryInterface(*iid);
    return *object ? kelvo::com::codes::ok : kelvo::com::codes::noInterface;
  } catch (...) {
    return codeOf(std::current_exception());
  }
}

KELVO_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return kelvo::com::moduleCount().idle() ? kelvo::com::codes::ok : kelvo::com::codes::falseResult;
}

KELVO_ENTRY_POINT std::int32_t DllRegisterServer() {
  try {
    kelvo::registerServer(kelvo::com::Registry::process(), modulePath());
    return kelvo::com::codes::ok;
  } catch (...) {
    return codeOf(std::current_exception());
  }
}

KELVO_ENTRY_POINT std::int32_t DllUnregisterServer() {
  try {
    kelvo::unregisterServer(kelvo::com::Registry::process());
    return kelvo::com::codes::ok;
  } catch (...) {
    return codeOf(std::current_exception());
  }
}
