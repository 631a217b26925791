// A module whose DllRegisterServer succeeds without entering anything in
// the registry; it has no class to give.

#include "platform/com/entry_points.h"
#include "platform/com/error.h"

#define TEST_ENTRY_POINT extern "C" __attribute__((visibility("default")))

TEST_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid*, const kelvo::com::Guid*,
                                                void** object) {
  *object = nullptr;
  return kelvo::com::codes::classNotAvailable;
}

TEST_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return kelvo::com::codes::ok;
}

TEST_ENTRY_POINT std::int32_t DllRegisterServer() {
  return kelvo::com::codes::ok;
}

TEST_ENTRY_POINT std::int32_t DllUnregisterServer() {
  return kelvo::com::codes::ok;
}
