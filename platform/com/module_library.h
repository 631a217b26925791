#pragma once

#include <string>

#include "platform/com/entry_points.h"
#include "platform/com/export.h"

namespace kelvo::com {

// A module loaded by path, with its four entry points resolved by name.
// Every failure names the path and, where one is missing or is no function,
// the symbol; a failing entry point's error names the module's reason when
// it left one (com::takeEntryPointError).
class KELVO_COM_API ModuleLibrary {
 public:
  // Fails with a module-load error: missing file, not a complete shared
  // object for this machine, an entry point missing or exported as data.
  explicit ModuleLibrary(std::string path);
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;
  // Unloads the module, but only when it says it can be unloaded; otherwise,
  // and when its answer fails, it stays mapped for the rest of the process.
  ~ModuleLibrary();

  const std::string& path() const noexcept { return path_; }

  // The class factory for clsid; fails with the module's result code.
  Ptr<IClassFactory> classFactory(const Guid& clsid) const;
  // DllCanUnloadNow's answer; any failure of it, a C++ exception thrown out
  // of the entry point included, is a com::Error naming the path.
  bool canUnloadNow() const;
  void registerServer() const;
  void unregisterServer() const;

 private:
  std::string path_;
  void* handle_ = nullptr;
  DllGetClassObjectFn getClassObject_ = nullptr;
  DllCanUnloadNowFn canUnloadNow_ = nullptr;
  DllRegisterServerFn registerServer_ = nullptr;
  DllUnregisterServerFn unregisterServer_ = nullptr;
};

// The path of the binary (executable or module) that holds `address`.
KELVO_COM_API std::string binaryPathOf(const void* address);

}  // namespace kelvo::com
