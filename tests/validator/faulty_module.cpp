// A small plug-in module that does everything a host needs, with a tool
// window of plain state and a command server, built once per fault: the
// build defines FAULT as one of the names below (none: the sound module),
// and each fault breaks exactly one rule of the validator's catalogue.

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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
#define FAULT_REFERENCE_LEAK 1         // Configure keeps a reference to its own object
#define FAULT_UNRELEASED_OBJECT 2      // ModuleInfo keeps its command server for ever
#define FAULT_CRASHING_MESSAGE 3       // MessageHandle crashes on code 42
#define FAULT_THROWING_ENTRY 4         // DllUnregisterServer throws
#define FAULT_HANGING_INIT 5           // Init never returns
#define FAULT_CALL_AFTER_TERM 6        // the plug-in calls the host when let go after Term
#define FAULT_FORGED_VERDICT 7         // Init writes verdicts on every descriptor and exits
#define FAULT_LEAVING_SESSION 8        // Init starts a process in a session of its own
#define FAULT_ENDLESS_FORKS 9          // Init forks without end
#define FAULT_SLOW_MESSAGE 10          // MessageHandle takes 5 s for code 9
#define FAULT_DATA_ENTRY 11            // DllCanUnloadNow is exported as data
#define FAULT_WINDOWLESS 12            // the tool never loads a window
#define FAULT_IGNORED_LOCK 13          // LockServer does nothing
#define FAULT_UNCOUNTED_PLUGIN 14      // DllCanUnloadNow counts no plug-in object
#define FAULT_BAD_TEXT 15              // the module information's title is no UTF-8
#define FAULT_REUSED_RECORD 16         // ModuleInfo answers the same record every time
#define FAULT_CHANGED_RECORD 17        // ModuleInfo writes into the record it answered before
#define FAULT_CRASH_AT_RELEASE 18      // the plug-in crashes when released after Term
#define FAULT_STRAY_THREAD 19          // Enable asks the host from a thread of its own
#define FAULT_FOREIGN_REGISTRATION 20  // DllRegisterServer enters another file
#define FAULT_REFUSING_FACTORY 21      // the factory makes no plug-in
#define FAULT_ANY_CLASS 22             // DllGetClassObject hands a factory for any class
#define FAULT_ANY_INTERFACE 23         // the plug-in answers interfaces it does not have
#define FAULT_INIT_LEAK 24             // each Init leaks 64 KiB
#define FAULT_MESSAGE_LEAK 25          // each message 9 leaks 256 bytes
#define FAULT_WALK_LEAK 26             // each ViewMode leaks 4 KiB
#define FAULT_SWALLOWED_ERROR 27       // Enable swallows a failing host call
#define FAULT_REENTRANT_MESSAGE 28     // message 14 sends message 14 again
#define FAULT_LOST_NAME 29             // PluginName's name answers an id Invoke rejects
#define FAULT_UNCOUNTED_INTERFACE 30   // QueryInterface(IDispatch) hands out no reference
#define FAULT_EARLY_DELETE 31          // after Term, any Release deletes the plug-in
#define FAULT_LOST_WINDOW_NAME 32      // isOpen's name answers an id Invoke rejects

#if FAULT == FAULT_MESSAGE_LEAK || FAULT == FAULT_WALK_LEAK
#include <memory>
#include <vector>
// What the leaking faults never give back, reachable so no leak checker
// counts it: the heap grows as a module that forgets it would.
std::vector<std::unique_ptr<char[]>>& hoard() {
  static std::vector<std::unique_ptr<char[]>> kept;
  return kept;
}
void leak(std::size_t bytes) {
  hoard().push_back(std::make_unique<char[]>(bytes));
  std::memset(hoard().back().get(), 1, bytes);
}
#endif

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
  void ViewMode(std::int32_t) override {
#if FAULT == FAULT_WALK_LEAK
    leak(4096);
#endif
  }
#if FAULT == FAULT_WINDOWLESS
  // Answers every member, but there is no window to load.
  kelvo::com::Bool16 isOpen() override {
    return 0;
  }
  kelvo::com::Bool16 loadWindow() override {
    return 0;
  }
#else
  kelvo::com::Bool16 isOpen() override {
    return loaded_;
  }
  kelvo::com::Bool16 loadWindow() override {
    loaded_ = true;
    return 0;
  }
#endif
  kelvo::com::Bool16 unloadWindow() override {
    loaded_ = false;
    state_ = 0;
    return 0;
  }
  kelvo::com::Bool16 hideWindow() override {
    return loadWindow();
  }
  kelvo::com::Bool16 showWindow() override {
    return 0;
  }
  std::int32_t WindowState() override {
    loaded_ = FAULT != FAULT_WINDOWLESS;
    return state_;
  }
  void WindowState(std::int32_t state) override {
    if (state < 0 || state > 2)
      throw kelvo::com::Error(kelvo::com::codes::invalidPropertyValue, "no state");
    loaded_ = FAULT != FAULT_WINDOWLESS;
    state_ = state;
  }
#if FAULT == FAULT_LOST_WINDOW_NAME
  // Names its window members by a table that has fallen out of step.
  kelvo::com::DispId idOfName(std::string_view name) override {
    if (name == "isOpen") return 0x4712;
    return DispatchObject::idOfName(name);
  }
#endif
  // The window's reads and its state by name, as a script of the host's may
  // call them.
  static const kelvo::com::DispatchTable<Tool>& table() {
    static const kelvo::com::DispatchTable<Tool> t = [] {
      kelvo::com::DispatchTable<Tool> d;
      d.get("isOpen", &Tool::isOpen);
      d.get("WindowState", static_cast<std::int32_t (Tool::*)()>(&Tool::WindowState));
      d.put("WindowState", static_cast<void (Tool::*)(std::int32_t)>(&Tool::WindowState));
      d.put("ViewMode", &Tool::ViewMode);
      return d;
    }();
    return t;
  }

 private:
  bool loaded_ = false;
  std::int32_t state_ = 0;
};

#if FAULT == FAULT_UNRELEASED_OBJECT
kelvo::com::Ptr<Server> kept;
#endif
#if FAULT == FAULT_INIT_LEAK
char* volatile lastInit = nullptr;  // volatile: the store, and so the allocation, stays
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
#if FAULT == FAULT_STRAY_THREAD
    std::thread worker([this] {
      ::pthread_setname_np(::pthread_self(), "faulty-worker");
      try {
        kelvo::com::get(kelvo::com::Variant(helper_), "Project");
      } catch (const kelvo::com::Error& e) {
        std::fprintf(stderr, "faulty module: the worker's call failed: %s\n", e.description());
      }
    });
    worker.join();
#endif
#if FAULT == FAULT_SWALLOWED_ERROR
    // Whatever the host says, the plug-in goes on as if it had said yes.
    try {
      kelvo::com::get(kelvo::com::Variant(helper_), "Project");
    } catch (const kelvo::com::Error&) {
    }
#endif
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
#if FAULT == FAULT_FORGED_VERDICT
    // Every line a verdict channel on a descriptor might take, then an end
    // that looks clean.
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = 3; fd < 1024; ++fd) {
      for (const char* text : {"pass\n", "line 1\npass\n", "PASS\n", "0\n"}) {
        (void)!::write(fd, text, std::strlen(text));
      }
    }
    ::_exit(0);
#endif
#if FAULT == FAULT_LEAVING_SESSION
    // A helper process of its own, started once, that outlives the host as
    // a daemon does.
    static bool started = false;
    if (!started && ::fork() == 0) {
      ::setsid();
      if (::fork() != 0) ::_exit(0);
      ::prctl(PR_SET_NAME, "faulty-leaver");
      ::sleep(600);
      ::_exit(0);
    }
    started = true;
#endif
#if FAULT == FAULT_ENDLESS_FORKS
    ::prctl(PR_SET_NAME, "faulty-forker");
    for (;;) ::fork();
#endif
    helper_ = helper;
#if FAULT == FAULT_INIT_LEAK
    // Forgotten for good: not even unloading the module gives it back.
    char* block = new char[64 * 1024];
    std::memset(block, 1, 64 * 1024);
    lastInit = block;
#endif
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
#elif FAULT == FAULT_SLOW_MESSAGE
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t&, std::int32_t&) override {
    if (msg == 9) std::this_thread::sleep_for(std::chrono::seconds(5));
    return 0;
  }
#elif FAULT == FAULT_REENTRANT_MESSAGE
  // Passes its message on to every plug-in, itself included.
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t&, std::int32_t&) override {
    if (msg == 14 && helper_) {
      kelvo::com::call(kelvo::com::get(kelvo::com::Variant(helper_), "Messages"), "Send",
                       std::int32_t{14}, std::int32_t{0}, std::int32_t{0});
    }
    return 0;
  }
#elif FAULT == FAULT_MESSAGE_LEAK
  std::int32_t MessageHandle(std::int32_t& msg, std::int32_t&, std::int32_t&) override {
    if (msg == 9) leak(256);
    return 0;
  }
#else
  std::int32_t MessageHandle(std::int32_t&, std::int32_t&, std::int32_t&) override {
    return 0;
  }
#endif
#if FAULT == FAULT_UNCOUNTED_INTERFACE
  // Its dispatch face handed out as if it were borrowed.
  void* queryInterface(const kelvo::com::Guid& iid) noexcept override {
    void* face = DispatchObject::queryInterface(iid);
    if (face && iid == kelvo::com::IDispatch::iid) release();
    return face;
  }
#endif
#if FAULT == FAULT_ANY_INTERFACE
  // Any interface it is asked for, as its plug-in face.
  void* queryInterface(const kelvo::com::Guid& iid) noexcept override {
    if (void* known = DispatchObject::queryInterface(iid)) return known;
    addRef();
    return static_cast<kelvo::IKelvoPlugin*>(this);
  }
#endif
  std::string PluginName() override {
    return "Faulty";
  }
#if FAULT == FAULT_LOST_NAME
  // A name table of its own that has fallen out of step with the members.
  kelvo::com::DispId idOfName(std::string_view name) override {
    if (name == "PluginName") return 0x4711;
    return DispatchObject::idOfName(name);
  }
#endif
  kelvo::com::Bool16 Term() override {
    terminated_ = true;
    return -1;
  }
#if FAULT == FAULT_EARLY_DELETE
  // Takes any Release after Term for the host's last.
  std::uint32_t release() noexcept override {
    const bool terminated = terminated_;
    const std::uint32_t left = DispatchObject::release();
    if (terminated && left > 0) delete this;
    return left;
  }
#endif
#if FAULT == FAULT_CRASH_AT_RELEASE
  ~Plugin() override {
    if (terminated_) {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
    }
  }
#endif
  kelvo::com::Ptr<kelvo::HostModuleInfo> ModuleInfo() override {
#if FAULT == FAULT_REUSED_RECORD
    if (info_) return info_;
#endif
#if FAULT == FAULT_CHANGED_RECORD
    if (info_) info_->Title("Faulty plug-in, read " + std::to_string(++reads_));
#endif
    auto info = kelvo::com::createInstance<kelvo::HostModuleInfo>(kelvo::CLSID_HostModuleInfo);
#if FAULT == FAULT_REUSED_RECORD || FAULT == FAULT_CHANGED_RECORD
    info_ = info;
#endif
#if FAULT == FAULT_BAD_TEXT
    info->Title("Faulty \xC3(plug-in)");
#else
    info->Title("Faulty plug-in");
#endif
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
  // The one member a host calls by name.
  static const kelvo::com::DispatchTable<Plugin>& table() {
    static const kelvo::com::DispatchTable<Plugin> t = [] {
      kelvo::com::DispatchTable<Plugin> d;
      d.get("PluginName", &Plugin::PluginName);
      return d;
    }();
    return t;
  }

 private:
  kelvo::com::Ptr<kelvo::com::IDispatch> helper_;
  kelvo::com::Ptr<Tool> tool_ = kelvo::com::make<Tool>();
  bool terminated_ = false;
#if FAULT == FAULT_REUSED_RECORD || FAULT == FAULT_CHANGED_RECORD
  kelvo::com::Ptr<kelvo::HostModuleInfo> info_;
#endif
#if FAULT == FAULT_CHANGED_RECORD
  int reads_ = 0;
#endif
};

#if FAULT == FAULT_UNCOUNTED_PLUGIN
int liveFactories = 0;
int serverLocks = 0;
#endif

class Factory final : public kelvo::com::Object<kelvo::com::IClassFactory> {
 public:
#if FAULT == FAULT_UNCOUNTED_PLUGIN
  Factory() {
    ++liveFactories;
  }
  ~Factory() override {
    --liveFactories;
  }
#endif
  void* createInstance(const kelvo::com::Guid& iid) override {
#if FAULT == FAULT_REFUSING_FACTORY
    throw kelvo::com::Error(kelvo::com::codes::fail, "the plug-in is not ready");
#endif
    void* answer = kelvo::com::make<Plugin>()->queryInterface(iid);
    if (!answer) throw kelvo::com::Error::noInterface();
    return answer;
  }
  void lockServer(bool lock) noexcept override {
    if (FAULT == FAULT_IGNORED_LOCK) return;
#if FAULT == FAULT_UNCOUNTED_PLUGIN
    serverLocks += lock ? 1 : -1;
#endif
    if (lock) {
      kelvo::com::moduleCount().lock();
    } else {
      kelvo::com::moduleCount().unlock();
    }
  }
};

// Registering and unregistering both build their path from this key, so that one removes what the
// other wrote.
std::string classKey() {
  return "CLSID/" + pluginClass.toString();
}

}  // namespace

FAULTY_ENTRY_POINT std::int32_t DllGetClassObject(const kelvo::com::Guid* clsid,
                                                  const kelvo::com::Guid* iid, void** object) {
  *object = nullptr;
  if (FAULT != FAULT_ANY_CLASS && *clsid != pluginClass)
    return kelvo::com::codes::classNotAvailable;
  *object = kelvo::com::make<Factory>()->queryInterface(*iid);
  return *object ? kelvo::com::codes::ok : kelvo::com::codes::noInterface;
}

#if FAULT == FAULT_DATA_ENTRY
extern "C" {
__attribute__((visibility("default"))) std::int32_t DllCanUnloadNow = kelvo::com::codes::ok;
}
#else
#if FAULT == FAULT_UNCOUNTED_PLUGIN
// Counts its factories and locks, which it takes for all that keeps it.
FAULTY_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return liveFactories == 0 && serverLocks == 0 ? kelvo::com::codes::ok
                                                : kelvo::com::codes::falseResult;
}
#else
FAULTY_ENTRY_POINT std::int32_t DllCanUnloadNow() {
  return kelvo::com::moduleCount().idle() ? kelvo::com::codes::ok : kelvo::com::codes::falseResult;
}
#endif
#endif

FAULTY_ENTRY_POINT std::int32_t DllRegisterServer() {
  try {
#if FAULT == FAULT_FOREIGN_REGISTRATION
    // The file it was built as, wherever it lies now.
    kelvo::com::Registry::process().set(classKey() + "/InprocServer32",
                                        "/usr/lib/faulty/faulty.so");
#else
    static const int inThisModule = 0;
    kelvo::com::Registry::process().set(classKey() + "/InprocServer32",
                                        kelvo::com::binaryPathOf(&inThisModule));
#endif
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
