// A module with the four entry points and one class, whose factory is also
// the object it creates. Registering enters the class and this module's path
// in the process's registry; unregistering takes it out again. Built with
// TEST_MODULE_UNLOAD_CHECK_THROWS, its DllCanUnloadNow throws; built with
// TEST_MODULE_ENDS_HOST set, its DllGetClassObject ends the process: 1 by
// exit(0), 2 by abort(), 3 by a write through a null pointer.

#include <cstdlib>
#include <stdexcept>

#include "platform/com/entry_points.h"
#include "platform/com/module_library.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"
#include "tests/com/test_module_ids.h"

#define TEST_ENTRY_POINT extern "C" __attribute__((visibility("default")))

namespace {

class Factory final : public com::Object<com::IClassFactory> {
 public:
  void* createInstance(const com::Guid& iid) override {
    void* answer = queryInterface(iid);
    if (!answer) throw com::Error::noInterface();
    return answer;
  }
  void lockServer(bool lock) noexcept override {
    if (lock) {
      com::moduleCount().lock();
    } else {
      com::moduleCount().unlock();
    }
  }
};

std::string classKey() {
  return "CLSID/" + comtest::testModuleClass.toString();
}

}  // namespace

TEST_ENTRY_POINT std::int32_t DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                                void** object) {
#if TEST_MODULE_ENDS_HOST == 1
  std::exit(0);
#elif TEST_MODULE_ENDS_HOST == 2
  std::abort();
#elif TEST_MODULE_ENDS_HOST == 3
  *static_cast<int* volatile>(nullptr) = 1;
#endif
  *object = nullptr;
  if (*clsid != comtest::testModuleClass) return com::codes::classNotAvailable;
  *object = com::make<Factory>()->queryInterface(*iid);
  return *object ? com::codes::ok : com::codes::noInterface;
}

TEST_ENTRY_POINT std::int32_t DllCanUnloadNow() {
#ifdef TEST_MODULE_UNLOAD_CHECK_THROWS
  // A broken module: a C++ exception out of a C entry point.
  throw std::runtime_error("the unload check broke");
#endif
  return com::moduleCount().idle() ? com::codes::ok : com::codes::falseResult;
}

TEST_ENTRY_POINT std::int32_t DllRegisterServer() {
  static const int inThisModule = 0;
  try {
    com::Registry::process().set(classKey() + "/InprocServer32", com::binaryPathOf(&inThisModule));
    return com::codes::ok;
  } catch (const com::Error& e) {
    return e.code();
  }
}

TEST_ENTRY_POINT std::int32_t DllUnregisterServer() {
  com::Registry::process().removeTree(classKey());
  return com::codes::ok;
}
