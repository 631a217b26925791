// A module with the four entry points and one class, whose factory is also
// the object it creates. Registering enters the class and this module's path
// in the process's registry; unregistering takes it out again. Built with
// TEST_MODULE_UNLOAD_CHECK_THROWS, its DllCanUnloadNow throws; built with
// TEST_MODULE_ENDS_HOST set, its DllGetClassObject ends the process: 1 by
// exit(0), 2 by abort(), 3 by SIGSEGV.

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/com/entry_points.h"
#include "platform/com/module_library.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"
#include "tests/com/test_module_ids.h"

#define TEST_ENTRY_POINT extern "C" __attribute__((visibility("default")))

namespace {

class Factory final : public kelvo::com::Object<kelvo::com::IClassFactory> {
 public:
  void* createInstance(const kelvo::com::Guid& iid) override {
    void* answer = queryInterface(iid);
    if (!answer) throw kelvo::com::Error::noInterface();
    return answer;
  }
  void lockServer(bool lock) noexcept override {
    if (lock) {
      kelvo::com::moduleCount().lock();
    } else {
      kelvo::com::moduleCount().unlock();
    }
  }
};

std::string classKey() {
  return "CLSID/" + kelvo::comtest::testModuleClass.toString();
}

}  // namespace

TEST_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid* clsid,
                                                const kelvo::com::Guid* iid, void** object) {
#if TEST_MODULE_ENDS_HOST == 1
  std::exit(0);
#elif TEST_MODULE_ENDS_HOST == 2
  std::abort();
#elif TEST_MODULE_ENDS_HOST == 3
  // The fault's signal itself: a write through a null pointer would be
  // caught as undefined behaviour in a sanitizer build instead.
  std::raise(SIGSEGV);
#endif
  *object = nullptr;
  if (*clsid != kelvo::comtest::testModuleClass) return kelvo::com::codes::classNotAvailable;
  *object = kelvo::com::make<Factory>()->queryInterface(*iid);
  return *object ? kelvo::com::codes::ok : kelvo::com::codes::noInterface;
}

TEST_ENTRY_POINT std::int32_t DllCanUnloadNow() {
#ifdef TEST_MODULE_UNLOAD_CHECK_THROWS
  // A broken module: a C++ exception out of a C entry point.
  throw std::runtime_error("the unload check broke");
#endif
  return kelvo::com::moduleCount().idle() ? kelvo::com::codes::ok : kelvo::com::codes::falseResult;
}

TEST_ENTRY_POINT std::int32_t DllRegisterServer() {
  static const int inThisModule = 0;
  try {
    kelvo::com::Registry::process().set(classKey() + "/InprocServer32",
                                        kelvo::com::binaryPathOf(&inThisModule));
    return kelvo::com::codes::ok;
  } catch (const kelvo::com::Error& e) {
    return e.code();
  }
}

TEST_ENTRY_POINT std::int32_t DllUnregisterServer() {
  kelvo::com::Registry::process().removeTree(classKey());
  return kelvo::com::codes::ok;
}
