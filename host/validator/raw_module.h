#pragma once

// The module as the loader sees it: opened with dlopen, its four entry
// points called by their symbols, each answer a result code. An entry point
// that throws instead of answering breaks the rule every host relies on,
// and the call fails the check with what it threw.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/entry_points.h"
#include "platform/com/guid.h"

namespace kelvo::validator {

class RawModule {
 public:
  // Fails the check when the file does not load or lacks an entry point.
  explicit RawModule(const std::string& path);
  ~RawModule();
  RawModule(const RawModule&) = delete;
  RawModule& operator=(const RawModule&) = delete;

  std::int32_t registerServer() const;
  std::int32_t unregisterServer() const;
  std::int32_t canUnloadNow() const;
  std::int32_t getClassObject(const com::Guid& clsid, const com::Guid& iid, void** object) const;

  // The classes the process's registry names this module for.
  std::vector<com::Guid> registeredClasses() const;

 private:
  std::string path_;
  void* handle_ = nullptr;
  DllGetClassObjectFn getClassObject_ = nullptr;
  DllCanUnloadNowFn canUnloadNow_ = nullptr;
  DllRegisterServerFn registerServer_ = nullptr;
  DllUnregisterServerFn unregisterServer_ = nullptr;
};

// Whether the symbol at `address` is code (a function, or one the loader
// picks at load time): a module may export data under an entry point's
// name, and calling that would jump into it.
bool isFunctionSymbol(void* address);

// "0x80040111 (class not available)" and the like.
std::string resultText(std::int32_t code);

}  // namespace kelvo::validator
