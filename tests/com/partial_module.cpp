// A shared library with only two of a module's four entry points: it has no
// DllRegisterServer and no DllUnregisterServer.

#include "platform/com/entry_points.h"

#define TEST_ENTRY_POINT extern "C" __attribute__((visibility("default")))

TEST_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid*, const kelvo::com::Guid*,
                                                void** object) {
  *object = nullptr;
  return kelvo::com::codes::classNotAvailable;
}

TEST_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return kelvo::com::codes::ok;
}
