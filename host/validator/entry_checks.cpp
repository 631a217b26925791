// Level 1: the module as a file with four entry points, its registration,
// its class factories and whether it may be unloaded.

#include "host/validator/entry_checks.h"

#include <dlfcn.h>

#include <map>
#include <optional>
#include <random>

#include "core/host_api/plugin_interfaces.h"
#include "host/validator/check.h"
#include "host/validator/raw_module.h"
#include "platform/com/elf_image.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"

namespace kelvo::validator {

namespace {

using RegistryImage = std::map<std::string, std::string>;

// Copies the entries out, so that an image taken before a call can be held against one taken after
// it.
RegistryImage image() {
  const com::Registry& registry = com::Registry::process();
  RegistryImage all;
  for (const std::string& key : registry.keysUnder("")) all[key] = *registry.value(key);
  return all;
}

// Only the exact code ok passes: another answer, falseResult included, fails.
void expectOk(std::int32_t code, const std::string& call) {
  expect(code == com::codes::ok, call + " answered " + resultText(code) + ", not ok");
}

// Registers the module and answers its classes; fails when it entered none.
std::vector<com::Guid> registered(const RawModule& module) {
  // The answer alone is not enough: the registry is then searched for classes entered for this
  // file. Callers may rely on a list with at least one class, as checkCanUnloadNow does with
  // front().
  expectOk(module.registerServer(), "DllRegisterServer");
  const std::vector<com::Guid> classes = module.registeredClasses();
  expect(!classes.empty(), "DllRegisterServer entered no class for this module's file");
  return classes;
}

// The code is judged before the pointer, so a refusal is reported as such and not as a missing
// factory. adopt takes over the reference the module handed out, and the factory is released when
// the returned Ptr goes.
com::Ptr<com::IClassFactory> factoryOf(const RawModule& module, const com::Guid& clsid) {
  void* object = nullptr;
  const std::int32_t code = module.getClassObject(clsid, com::IClassFactory::iid, &object);
  expectOk(code, "DllGetClassObject(" + clsid.toString() + ", IClassFactory)");
  expect(object != nullptr,
         "DllGetClassObject(" + clsid.toString() + ") answered ok but handed out no class factory");
  return com::Ptr<com::IClassFactory>::adopt(static_cast<com::IClassFactory*>(object));
}

// Turns the factory's com::Error into a failure that names the class. A factory that returns null
// without an error fails as well, so the Ptr handed back holds an object.
com::Ptr<IKelvoPlugin> created(com::IClassFactory& factory, const com::Guid& clsid) {
  void* object = nullptr;
  try {
    object = factory.createInstance(IKelvoPlugin::iid);
  } catch (const com::Error& e) {
    fail("the factory of " + clsid.toString() + " made no plug-in: " + e.description());
  }
  expect(object != nullptr, "the factory of " + clsid.toString() + " made no IKelvoPlugin");
  return com::Ptr<IKelvoPlugin>::adopt(static_cast<IKelvoPlugin*>(object));
}

}  // namespace

void checkLoadable(const CheckContext& context) {
  context.step("reading the ELF headers");
  // The headers are read first, because dlopen already runs the module's initialisers; a file
  // refused here is not opened by this check.
  if (const std::optional<std::string> why = com::whyNotLoadable(context.module())) {
    fail("not a loadable module: " + *why);
  }
  context.step("dlopen");
  void* handle = ::dlopen(context.module().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may answer null, which must not reach std::string.
    const char* why = ::dlerror();
    fail("not a loadable module: " + std::string(why ? why : "dlopen refused it"));
  }
  ::dlclose(handle);
}

void checkEntryPoints(const CheckContext& context) {
  context.step("resolving the entry points");
  void* handle = ::dlopen(context.module().c_str(), RTLD_NOW | RTLD_LOCAL);
  expect(handle != nullptr, "the module no longer loads");
  for (const char* name :
       {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"}) {
    void* symbol = ::dlsym(handle, name);
    // The null test comes first, so isFunctionSymbol is asked only about a symbol that was found.
    const bool function = symbol && isFunctionSymbol(symbol);
    // Closed before the two expects below, since they leave by throwing. After that the symbol is
    // only compared with null, not followed.
    if (!function) ::dlclose(handle);
    expect(symbol != nullptr, std::string("the module exports no ") + name);
    expect(function, std::string(name) + " is exported, but not as a function");
  }
  ::dlclose(handle);
}

void checkRegister(const CheckContext& context) {
  const RawModule module(context.module());
  context.step("DllRegisterServer");
  registered(module);
}

void checkUnregisterRoundTrip(const CheckContext& context) {
  const RawModule module(context.module());
  // Taken once the module is loaded and before it registers, so the comparison covers just the two
  // calls that follow.
  const RegistryImage before = image();
  context.step("DllRegisterServer");
  registered(module);
  context.step("DllUnregisterServer");
  expectOk(module.unregisterServer(), "DllUnregisterServer");
  const RegistryImage after = image();
  // Two passes are needed, one for each direction. With A=1 before and A=2, B=1 after, this pass
  // fails on B; had B been removed, the second would fail on A's changed value.
  for (const auto& [key, value] : after) {
    expect(before.count(key) != 0, "DllUnregisterServer left " + key + " behind");
  }
  for (const auto& [key, value] : before) {
    expect(after.count(key) != 0, "DllUnregisterServer removed " + key + ", which it had not made");
    // at() finds the key, because the expect above has thrown if it is gone.
    expect(after.at(key) == value, "the round trip changed " + key);
  }
}

void checkClassFactory(const CheckContext& context) {
  const RawModule module(context.module());
  context.step("DllRegisterServer");
  // Each class has to yield both a factory and a plug-in, and the first that does not ends the
  // check. The plug-in made is released at once, as nothing keeps the returned Ptr.
  for (const com::Guid& clsid : registered(module)) {
    context.step("DllGetClassObject(" + clsid.toString() + ")");
    const com::Ptr<com::IClassFactory> factory = factoryOf(module, clsid);
    context.step("IClassFactory.createInstance(IKelvoPlugin) of " + clsid.toString());
    created(*factory, clsid);
  }
}

void checkUnknownClass(const CheckContext& context) {
  const RawModule module(context.module());
  // The class id is drawn from the context's seed, so a failure can be repeated with the same id.
  // Each cast keeps the low bits of a 32-bit draw.
  std::mt19937 random(context.seed());
  com::Guid unknown;
  unknown.data1 = static_cast<std::uint32_t>(random());
  unknown.data2 = static_cast<std::uint16_t>(random());
  unknown.data3 = static_cast<std::uint16_t>(random());
  for (std::uint8_t& b : unknown.data4) b = static_cast<std::uint8_t>(random());
  context.step("DllGetClassObject(" + unknown.toString() + ")");
  // The answer starts out pointing at a local, so finding null afterwards proves that the module
  // cleared it. Had it started as null, a module that never touched it would pass.
  int sentinel = 0;
  void* object = &sentinel;
  const std::int32_t code = module.getClassObject(unknown, com::IClassFactory::iid, &object);
  expect(code == com::codes::classNotAvailable,
         "DllGetClassObject of the unknown class " + unknown.toString() + " answered " +
             resultText(code) + ", not " + resultText(com::codes::classNotAvailable));
  expect(object == nullptr, "DllGetClassObject of an unknown class left its answer set");
}

// Each question is asked with every factory released, so that only what
// must keep the module does: a live plug-in object and a LockServer lock.
void checkCanUnloadNow(const CheckContext& context) {
  const RawModule module(context.module());
  const std::vector<com::Guid> classes = registered(module);
  // Notes the question on the board before asking, so a crash inside DllCanUnloadNow is reported
  // with the moment it was asked.
  const auto expectAnswer = [&](std::int32_t expected, const std::string& when) {
    context.step("DllCanUnloadNow " + when);
    const std::int32_t code = module.canUnloadNow();
    expect(code == expected, "DllCanUnloadNow answered " + resultText(code) + " " + when);
  };
  expectAnswer(com::codes::ok, "before any object was made");
  // Both factories here are temporaries, released at the end of this statement; from then on the
  // plug-in object alone must hold the module.
  com::Ptr<IKelvoPlugin> plugin = created(*factoryOf(module, classes.front()), classes.front());
  expectAnswer(com::codes::falseResult,
               "while a plug-in object lived (its factory released): the module does not count "
               "its plug-in objects");
  plugin.reset();
  expectAnswer(com::codes::ok, "after the plug-in object and its factory were released");
  context.step("IClassFactory.lockServer(true)");
  // The lock is taken through a factory that is gone by the next question, and undone below
  // through another one. It therefore has to be counted for the module, not within a factory
  // object.
  factoryOf(module, classes.front())->lockServer(true);
  expectAnswer(com::codes::falseResult,
               "while LockServer(true) held the module (its factory released): the lock does "
               "not keep the module");
  context.step("IClassFactory.lockServer(false)");
  factoryOf(module, classes.front())->lockServer(false);
  expectAnswer(com::codes::ok, "after LockServer(false) and every object released");
}

}  // namespace kelvo::validator
