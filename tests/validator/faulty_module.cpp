// A small plug-in module that does everything a host needs, with a tool
// window of plain state and a command server, built once per fault: the
// build defines FAULT as one of the names below (none: the sound module),
// and each fault breaks exactly one rule of the validator's catalogue.

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "core/host_api/module_info.h"
#include "core/host_api/plugin_interfaces.h"
#include "platform/com/class_table.h"
#include "platform/com/dispatch.h"
#include "platform/com/entry_points.h"
#include "platform/com/late_bound.h"
#include "platform/com/module_library.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"

#define FAULT_NONE 0
#define FAULT_REFERENCE_LEAK 1     // Configure keeps a reference to its own object
#define FAULT_UNRELEASED_OBJECT 2  // ModuleInfo keeps its command server for ever
#define FAULT_CRASHING_MESSAGE 3   // MessageHandle crashes on code 42
#define FAULT_THROWING_ENTRY 4     // DllUnregisterServer throws
#define FAULT_HANGING_INIT 5       // Init never returns
#define FAULT_CALL_AFTER_TERM 6    // the plug-in calls the host when let go after Term

#ifndef FAULT
#error "FAULT names the module's fault"
#endif

#define FAULTY_ENTRY_POINT extern "C" __attribute__((visibility("default")))

namespace {

using namespace kelvo::com::literals;
using kelvo::ICommandServer;

constexpr kelvo::com::Guid pluginClass = "{3E6B1C52-7A0D-4F8E-9C21-55D0A4B7E963}"_guid;

class Server : public kelvo::com::DispatchObject<Server, ICommandServer> {
 public:
  std::string Name() override { return "Faulty"; }
  kelvo::com::Ptr<kelvo::OptionList> GetFirstOptions() override {
    return kelvo::com::createInstance<kelvo::OptionList>(kelvo::CLSID_OptionList);
  }
  kelvo::com::Ptr<kelvo::OptionList> GetSecondOptions(std::string&) override {
    return kelvo::com::createInstance<kelvo::OptionList>(kelvo::CLSID_OptionList);
  }
  kelvo::com::Variant ExecuteCommand(std::string&, std::string&, std::int32_t&,
                                     kelvo::com::Ptr<kelvo::IKelvoStream>,
                                     kelvo::com::Ptr<kelvo::com::Unknown>) override {
    return {};
  }
  static const kelvo::com::DispatchTable<Server>& table() {
    static const kelvo::com::DispatchTable<Server> t;
    return t;
  }
};

// The tool window as state: loaded or not, and its window state.
class Tool : public kelvo::com::DispatchObject<Tool, kelvo::IKelvoTool, kelvo::IExternalWindow> {
 public:
  void ClearProjectData() override {}
  void LoadProjectData() override {}
  void SaveProjectData() override {}
  kelvo::com::Bool16 AskToSaveProjectData() override { return 0; }
  void ViewMode(std::int32_t) override {}
  kelvo::com::Bool16 isOpen() override { return loaded_; }
  kelvo::com::Bool16 loadWindow() override {
    loaded_ = true;
    return 0;
  }
  kelvo::com::Bool16 unloadWindow() override {
    loaded_ = false;
    state_ = 0;
    return 0;
  }
  kelvo::com::Bool16 hideWindow() override { return loadWindow(); }
  kelvo::com::Bool16 showWindow() override { return 0; }
  std::int32_t WindowState() override {
    loaded_ = true;
    return state_;
  }
  void WindowState(std::int32_t state) override {
    if (state < 0 || state > 2)
      throw kelvo::com::Error(kelvo::com::codes::invalidPropertyValue, "no state");
    loaded_ = true;
    state_ = state;
  }
  static const kelvo::com::DispatchTable<Tool>& table() {
    static const kelvo::com::DispatchTable<Tool> t;
    return t;
  }

 private:
  bool loaded_ = false;
  std::int32_t state_ = 0;
};

#if FAULT == FAULT_UNRELEASED_OBJECT
kelvo::com::Ptr<Server> kept;
#endif

class Plugin : public kelvo::com::DispatchObject<Plugin, kelvo::IKelvoPlugin, kelvo::IKelvoModule> {
 public:
#if FAULT == FAULT_CALL_AFTER_TERM
  // Says goodbye to a host that has terminated the plug-in already.
  ~Plugin() override {
    try {
      kelvo::com::get(kelvo::com::Variant(helper_), "Project");
    } catch (const kelvo::com::Error& e) {
      std::fprintf(stderr, "faulty module: goodbye failed: %s\n", e.description());
    }
  }
#endif

  kelvo::com::Bool16 Disable() override {
    return 0;
  }
  kelvo::com::Bool16 Enable() override {
    return -1;
  }
  kelvo::com::Bool16 Configure() override {
#if FAULT == FAULT_REFERENCE_LEAK
    addRef();
#endif
    return 0;
  }
  kelvo::com::Bool16 Init(std::string&, std::string&,
                          kelvo::com::Ptr<kelvo::com::IDispatch>& helper) override {
#if FAULT == FAULT_HANGING_INIT
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
#endif
    helper_ = helper;
    return -1;
  }
#if FAULT == FAULT_CRASHING_MESSAGE
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t&, std::int32_t&) override {
    if (msg == 42) {
      volatile int* nowhere = nullptr;
      *nowhere = msg;
    }
    return 0;
  }
#else
  std::int32_t MessageHandle(std::int32_t&, std::int32_t&, std::int32_t&) override {
    return 0;
  }
#endif
  std::string PluginName() override {
    return "Faulty";
  }
  kelvo::com::Bool16 Term() override {
    return -1;
  }
  kelvo::com::Ptr<kelvo::HostModuleInfo> ModuleInfo() override {
    auto info = kelvo::com::createInstance<kelvo::HostModuleInfo>(kelvo::CLSID_HostModuleInfo);
    info->Title("Faulty plug-in");
    info->ShortName("Faulty");
    info->ToolWindow(
        kelvo::com::Ptr<kelvo::com::Unknown>(static_cast<kelvo::IKelvoTool*>(tool_.get())));
    const auto server = kelvo::com::make<Server>();
#if FAULT == FAULT_UNRELEASED_OBJECT
    kept = server;
#endif
    info->CommandServer(kelvo::com::Ptr<ICommandServer>(server.get()));
    const kelvo::com::Ptr<kelvo::com::ICollection> subscribed = info->SubscribedMessages();
    for (const std::int32_t code : {3, 9, 14}) subscribed->add(kelvo::com::Variant(code));
    return info;
  }
  static const kelvo::com::DispatchTable<Plugin>& table() {
    static const kelvo::com::DispatchTable<Plugin> t;
    return t;
  }

 private:
  kelvo::com::Ptr<kelvo::com::IDispatch> helper_;
  kelvo::com::Ptr<Tool> tool_ = kelvo::com::make<Tool>();
};

class Factory final : public kelvo::com::Object<kelvo::com::IClassFactory> {
 public:
  void* createInstance(const kelvo::com::Guid& iid) override {
    void* answer = kelvo::com::make<Plugin>()->queryInterface(iid);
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
  return "CLSID/" + pluginClass.toString();
}

}  // namespace

FAULTY_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid* clsid,
                                                  const kelvo::com::Guid* iid, void** object) {
  *object = nullptr;
  if (*clsid != pluginClass) return kelvo::com::codes::classNotAvailable;
  *object = kelvo::com::make<Factory>()->queryInterface(*iid);
  return *object ? kelvo::com::codes::ok : kelvo::com::codes::noInterface;
}

FAULTY_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return kelvo::com::moduleCount().idle() ? kelvo::com::codes::ok : kelvo::com::codes::falseResult;
}

FAULTY_ENTRY_POINT std::int32_t DllRegisterServer() {
  static const int inThisModule = 0;
  try {
    kelvo::com::Registry::process().set(classKey() + "/InprocServer32",
                                        kelvo::com::binaryPathOf(&inThisModule));
    return kelvo::com::codes::ok;
  } catch (const kelvo::com::Error& e) {
    return e.code();
  }
}

FAULTY_ENTRY_POINT std::int32_t DllUnregisterServer() {
#if FAULT == FAULT_THROWING_ENTRY
  throw std::runtime_error("unregistering is not written yet");
#endif
  kelvo::com::Registry::process().removeTree(classKey());
  return kelvo::com::codes::ok;
}
