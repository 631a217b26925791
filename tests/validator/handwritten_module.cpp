// A sound plug-in module written by hand, as an author who does not use the
// platform's object helpers would write one: its own reference counts and
// QueryInterface, its own dispatch by name, its own class factory and count
// of live objects and locks. It has no tool window. It takes from the
// platform only what every module must: the host's classes (the module
// information record) and the registry.

#include <dlfcn.h>
#include <strings.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "platform/com/class_table.h"
#include "platform/com/entry_points.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"

// Serves one plug-in class to a host through four exported C entry points. DllGetClassObject hands
// out a Factory, whose createInstance makes a Plugin, and the host then works through the
// interfaces that queryInterface returns. Both classes start with a reference count of zero and
// delete themselves when release brings it back to zero, so whoever creates one must take a
// reference first. Constructors, destructors and lockServer keep two module-wide counters, which
// DllCanUnloadNow reads. Registration stores the path of this binary under the class key, and
// unregistering removes that key.
#define HANDWRITTEN_ENTRY_POINT extern "C" __attribute__((visibility("default")))

namespace {

using namespace kelvo::com::literals;

constexpr kelvo::com::Guid pluginClass = "{6A1F0C3E-58B2-4D97-A1E4-0B7C92D35F18}"_guid;

// What keeps the module: live objects and server locks.
std::atomic<int> liveObjects{0};
// Kept apart from the object count, so a lock still holds the module after the factory that took
// it has been released.
std::atomic<int> serverLocks{0};

class Plugin final : public kelvo::IKelvoPlugin, public kelvo::IKelvoModule {
 public:
  Plugin() { ++liveObjects; }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // ---- IUnknown ----
  void* queryInterface(const kelvo::com::Guid& iid) noexcept override {
    void* face = nullptr;
    // IUnknown gives the same address whichever interface is asked, because COM callers compare
    // that pointer to tell objects apart. The cast must come before the conversion to void*, since
    // the two bases lie at different addresses within the object.
    if (iid == kelvo::com::Unknown::iid || iid == kelvo::com::IDispatch::iid ||
        iid == kelvo::IKelvoPlugin::iid) {
      face = static_cast<kelvo::IKelvoPlugin*>(this);
    } else if (iid == kelvo::IKelvoModule::iid) {
      face = static_cast<kelvo::IKelvoModule*>(this);
    }
    // The reference belongs to the caller. A refused interface takes none, so there is nothing to
    // release after null.
    if (face) addRef();
    return face;
  }
  std::uint32_t addRef() noexcept override { return ++references_; }
  std::uint32_t release() noexcept override {
    // The new count is kept in a local because no member may be read once the object has deleted
    // itself.
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // ---- IDispatch: the members without arguments, by name ----
  kelvo::com::DispId idOfName(std::string_view name) override {
    // An id is the position in names plus one: "enable" matches index 1 and gives 2. Lengths are
    // compared first, as strncasecmp over name.size() characters alone would accept "En" for
    // "Enable".
    for (std::size_t i = 0; i < std::size(names); ++i) {
      if (name.size() == names[i].size() &&
          ::strncasecmp(name.data(), names[i].data(), name.size()) == 0) {
        return static_cast<kelvo::com::DispId>(i + 1);
      }
    }
    throw kelvo::com::Error::memberNotFound(name);
  }
  std::string_view nameOf(kelvo::com::DispId id) noexcept override {
    // Id 0 would index before the array and id 7 past its end, so both give an empty name, which
    // invoke takes as the sign of an unknown id.
    return id >= 1 && static_cast<std::size_t>(id) <= std::size(names) ? names[id - 1] : "";
  }
  kelvo::com::Variant invoke(kelvo::com::DispId id, kelvo::com::CallKind,
                             std::span<kelvo::com::Variant> args) override {
    const std::string_view name = nameOf(id);
    if (name.empty())
      throw kelvo::com::Error(kelvo::com::codes::memberNotFound, "no member of this id");
    if (!args.empty()) throw kelvo::com::Error::wrongArguments(name, "takes no arguments");
    // The case numbers follow the order of names, so a reordered or inserted name needs the same
    // change here.
    switch (id) {
      case 1:
        return kelvo::com::Variant(Disable());
      case 2:
        return kelvo::com::Variant(Enable());
      case 3:
        return kelvo::com::Variant(Configure());
      case 4:
        return kelvo::com::Variant(PluginName());
      case 5:
        return kelvo::com::Variant(Term());
      // Id 6, ModuleInfo, is all that arrives here, since ids without a name have thrown above.
      default:
        return kelvo::com::Variant(ModuleInfo());
    }
  }

  // ---- IKelvoPlugin ----
  kelvo::com::Bool16 Disable() override { return 0; }
  // True is -1, all sixteen bits set, as in COM Automation; 0 is false.
  kelvo::com::Bool16 Enable() override { return -1; }
  kelvo::com::Bool16 Configure() override { return 0; }
  kelvo::com::Bool16 Init(std::string&, std::string&,
                          kelvo::com::Ptr<kelvo::com::IDispatch>& helper) override {
    // Held until Term resets it, so the host's helper is let go at Term and not at the plug-in's
    // last release.
    helper_ = helper;
    return -1;
  }
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t&, std::int32_t&) override {
    if (msg == 5) ++seen_;
    return 0;
  }
  std::string PluginName() override { return "Handwritten"; }
  kelvo::com::Bool16 Term() override {
    helper_.reset();
    return -1;
  }

  // ---- IKelvoModule ----
  kelvo::com::Ptr<kelvo::HostModuleInfo> ModuleInfo() override {
    // A new record is made on every call, so a record the host already holds does not change when
    // it asks again.
    auto info = kelvo::com::createInstance<kelvo::HostModuleInfo>(kelvo::CLSID_HostModuleInfo);
    info->Title("Handwritten plug-in");
    info->ShortName("Handwritten");
    // The same number that MessageHandle tests for; change the two together.
    info->SubscribedMessages()->add(kelvo::com::Variant(std::int32_t{5}));
    return info;
  }

 private:
  // Private, so that outside code cannot delete the object or put it on the stack and must go
  // through release.
  ~Plugin() { --liveObjects; }

  // Init and MessageHandle, which take arguments, only through the interface.
  static constexpr std::string_view names[] = {"Disable",    "Enable", "Configure",
                                               "PluginName", "Term",   "ModuleInfo"};
  std::atomic<std::uint32_t> references_{0};
  kelvo::com::Ptr<kelvo::com::IDispatch> helper_;
  int seen_ = 0;
};

// A factory counts as a live object too, so holding one is enough to keep the module loaded.
class Factory final : public kelvo::com::IClassFactory {
 public:
  Factory() { ++liveObjects; }
  Factory(const Factory&) = delete;
  Factory& operator=(const Factory&) = delete;

  void* queryInterface(const kelvo::com::Guid& iid) noexcept override {
    if (iid != kelvo::com::Unknown::iid && iid != kelvo::com::IClassFactory::iid) return nullptr;
    addRef();
    return static_cast<kelvo::com::IClassFactory*>(this);
  }
  std::uint32_t addRef() noexcept override { return ++references_; }
  std::uint32_t release() noexcept override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  void* createInstance(const kelvo::com::Guid& iid) override {
    // The temporary reference keeps the plug-in alive during the query. On success the count goes
    // 1, 2, 1 and the caller owns what remains; on refusal it goes 1, 0 and the plug-in is deleted
    // before the throw.
    auto* plugin = new Plugin;
    plugin->addRef();
    void* face = plugin->queryInterface(iid);
    plugin->release();
    if (!face) throw kelvo::com::Error::noInterface();
    return face;
  }
  void lockServer(bool lock) noexcept override { serverLocks += lock ? 1 : -1; }

 private:
  ~Factory() { --liveObjects; }
  std::atomic<std::uint32_t> references_{0};
};

std::string classKey() {
  return "CLSID/" + pluginClass.toString();
}

// This module's own file, as the loader names it.
std::string ownFile() {
  // dladdr finds the binary that contains a given address, so the variable must be one defined in
  // this module.
  static const int here = 0;
  Dl_info info{};
  return ::dladdr(&here, &info) != 0 && info.dli_fname ? info.dli_fname : "";
}

}  // namespace

HANDWRITTEN_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid* clsid,
                                                       const kelvo::com::Guid* iid, void** object) {
  // Tested before the others because the next line writes through it; from then on every failure
  // leaves the caller a null object.
  if (!object) return kelvo::com::codes::pointer;
  *object = nullptr;
  if (!clsid || !iid) return kelvo::com::codes::pointer;
  if (*clsid != pluginClass) return kelvo::com::codes::classNotAvailable;
  // Same counting as in createInstance: a refused interface deletes the factory at the release
  // below.
  auto* factory = new Factory;
  factory->addRef();
  *object = factory->queryInterface(*iid);
  factory->release();
  return *object ? kelvo::com::codes::ok : kelvo::com::codes::noInterface;
}

HANDWRITTEN_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return liveObjects == 0 && serverLocks == 0 ? kelvo::com::codes::ok
                                              : kelvo::com::codes::falseResult;
}

HANDWRITTEN_ENTRY_POINT std::int32_t DllRegisterServer() {
  const std::string file = ownFile();
  if (file.empty()) return kelvo::com::codes::registrationFailed;
  try {
    kelvo::com::Registry::process().set(classKey() + "/InprocServer32", file);
    return kelvo::com::codes::ok;
  } catch (const kelvo::com::Error& e) {
    return e.code();
  }
}

HANDWRITTEN_ENTRY_POINT std::int32_t DllUnregisterServer() {
  try {
    // Removes from the class key itself, one level above the InprocServer32 entry that
    // registration sets.
    kelvo::com::Registry::process().removeTree(classKey());
    return kelvo::com::codes::ok;
  } catch (const kelvo::com::Error& e) {
    return e.code();
  }
}
