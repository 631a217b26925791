#pragma once

#include <cstdint>

#include "platform/com/unknown.h"

namespace kelvo::com {

// The class factory a module hands out for each of its classes.
struct IClassFactory : Unknown {
  using Base = Unknown;
  static constexpr Guid iid = Guid::parse("{00000001-0000-0000-C000-000000000046}");

  // A new object, asked for iid; the interface pointer with one reference.
  // Fails with the component model's error.
  virtual void* createInstance(const Guid& iid) = 0;
  // While locked, the module must not be unloaded.
  virtual void lockServer(bool lock) noexcept = 0;

 protected:
  ~IClassFactory() = default;
};

}  // namespace kelvo::com

// The four entry points of a module, by name. They are the only symbols a
// module exports, and they answer with result codes (com::codes), never with
// an exception.
extern "C" {
using DllGetClassObjectFn = std::int32_t (*)(const kelvo::com::Guid* clsid,
                                             const kelvo::com::Guid* iid, void** object);
using DllCanUnloadNowFn = std::int32_t (*)();
using DllRegisterServerFn = std::int32_t (*)();
using DllUnregisterServerFn = std::int32_t (*)();
}
