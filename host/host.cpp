/*
 * Loads plug-in modules, takes their plug-ins through Init, Enable, Disable and Term, and lets
 * them go again. Loading turns a module's registered classes into drivers, which join the plug-in
 * list together once the whole module has succeeded; initialising is a later, separate step that
 * drops the plug-ins that fail. The list is kept twice, here and in the shared state, so a change
 * to the first has to be published to the second. Calls into a module go through the outgoing log,
 * and errors leave with the module's path in front.
 */
#include "host/host.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/host_api/message_codes.h"
#include "core/host_api/module_info.h"
#include "host/objects/module_info_object.h"
#include "host/objects/option_list_object.h"
#include "host/rig/rig_file.h"
#include "host/state/module_call.h"
#include "host/trace_line.h"
#include "platform/com/class_table.h"
#include "platform/com/registry.h"
#include "platform/com/same_file.h"

namespace kelvo::host {

using com::CallKind;
using com::Error;
using com::Variant;

namespace {

// A call of the host into the module at `path`, entered in the outgoing log
// and known as the call in progress should the module end the process.
template <class F>
Variant inModule(HostState& state, const std::string& path, std::string_view object,
                 std::string_view member, CallKind kind, std::span<const Variant> args, F&& body) {
  // Has to be a named variable: a temporary would end with this statement, before the body below
  // has run.
  const ModuleCall in(path, object, member);
  return state.outgoing.run(object, member, kind, args, std::forward<F>(body));
}

// The one spelling under which a module is loaded, looked up in the registry and named in errors.
// With the working directory /opt, "x/../m.so" becomes "/opt/m.so". The file need not exist; if
// the path cannot be resolved, the text comes back as given.
std::string absolute(const std::string& path) {
  std::error_code ec;
  const auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : full.string();
}

// The error with the module's path in front, unless it names it already.
Error naming(const std::string& path, const Error& e) {
  // Errors raised further down may already start with the path. "no class" from /opt/m.so becomes
  // "/opt/m.so: no class", and a second pass leaves that unchanged.
  const std::string what = e.description();
  if (what.starts_with(path)) return e;
  return Error(e.code(), path + ": " + what);
}

}  // namespace

Host::Host() : Host(defaultRig()) {}

// The class factories capture the shared state rather than the Host, so an object made through the
// class table shares ownership of the state it works on.
Host::Host(Rig rig) : state_(std::make_shared<HostState>(std::move(rig))) {
  com::ClassTable& classes = com::ClassTable::process();
  classes.registerClass(CLSID_HostModuleInfo, [state = state_] {
    return com::Ptr<com::Unknown>(com::make<ModuleInfoObject>(state));
  });
  classes.registerClass(CLSID_OptionList, [state = state_] {
    return com::Ptr<com::Unknown>(com::make<OptionListObject>(state, "OptionList"));
  });
}

// The order matters: plug-ins are shut down while the host's classes are still registered, so
// their Disable and Term can still create them. The state releases its objects last, when no
// plug-in is left in the list.
Host::~Host() {
  shutdown();
  com::ClassTable::process().unregisterClass(CLSID_HostModuleInfo);
  com::ClassTable::process().unregisterClass(CLSID_OptionList);
  state_->releaseObjects();
}

void Host::setTrace(std::function<void(const std::string&)> sink) {
  // The old listeners go first, so setting a new sink replaces the trace instead of writing each
  // call twice, and an empty sink just switches it off.
  state_->calls.removeListener(std::exchange(traceIn_, 0));
  state_->outgoing.removeListener(std::exchange(traceOut_, 0));
  if (!sink) return;
  traceIn_ = state_->calls.addListener(
      [sink](const com::CallRecord& call) { sink("<- " + traceLine(call)); });
  traceOut_ = state_->outgoing.addListener(
      [sink](const com::CallRecord& call) { sink("-> " + traceLine(call)); });
}

std::shared_ptr<PluginDriver> Host::create(std::string file, com::Ptr<IKelvoPlugin> plugin,
                                           std::shared_ptr<com::ModuleLibrary> module) {
  // Checked before a number is taken. Numbers only count up and are not given out again, even when
  // a load fails later: if a failed module used 3, the next plug-in gets 4.
  if (!plugin)
    throw Error(com::codes::noInterface, "the object is not a plug-in (no IKelvoPlugin)");
  return std::make_shared<PluginDriver>(state_, ++lastNumber_, std::move(file), std::move(plugin),
                                        std::move(module));
}

// Must follow every change to plugins_; adopt, loadModule and drop do so.
void Host::publishPlugins() {
  state_->plugins.assign(plugins_.begin(), plugins_.end());
}

std::shared_ptr<PluginDriver> Host::adopt(com::Ptr<IKelvoPlugin> plugin, std::string file) {
  auto driver = create(std::move(file), std::move(plugin), nullptr);
  plugins_.push_back(driver);
  publishPlugins();
  return driver;
}

std::vector<std::shared_ptr<PluginDriver>> Host::loadModule(const std::string& given,
                                                            Registration how) {
  const std::string path = absolute(given);
  std::vector<std::shared_ptr<PluginDriver>> loaded;
  // Plug-ins adopted without a module are passed over, since their file name is only a label. The
  // paths are compared as files, not as text.
  for (const auto& plugin : plugins_) {
    if (plugin->hasModule() && com::sameFile(plugin->file(), path)) loaded.push_back(plugin);
  }
  if (!loaded.empty()) {
    state_->report(path + ": given more than once; loaded once");
    return loaded;
  }
  try {
    std::shared_ptr<com::ModuleLibrary> module;
    {
      // The system's loader runs the module's own initialisers.
      const ModuleCall in(path, "Module", "load");
      module = std::make_shared<com::ModuleLibrary>(path);
    }
    // Has to come before the registry is asked for the module's classes, which would otherwise
    // find none for a module not registered earlier.
    if (how == Registration::Private) {
      inModule(*state_, path, "Module", "DllRegisterServer", CallKind::Method, {}, [&] {
        module->registerServer();
        return Variant();
      });
    }
    const std::vector<com::Guid> classes = com::Registry::process().classesOfModule(path);
    if (classes.empty())
      throw Error(com::codes::classNotRegistered, "the module registered no class");
    // One driver per class, all sharing the one loaded module. A module with three classes gives
    // three plug-ins with consecutive numbers.
    for (const com::Guid& clsid : classes) {
      const Variant id(clsid.toString());
      com::Ptr<com::IClassFactory> factory;
      inModule(*state_, path, "Module", "DllGetClassObject", CallKind::Method, std::span(&id, 1),
               [&] {
                 factory = module->classFactory(clsid);
                 return Variant();
               });
      com::Ptr<IKelvoPlugin> plugin;
      inModule(*state_, path, "IClassFactory", "CreateInstance", CallKind::Method,
               std::span(&id, 1), [&] {
                 plugin = com::Ptr<IKelvoPlugin>::adopt(
                     static_cast<IKelvoPlugin*>(factory->createInstance(IKelvoPlugin::iid)));
                 return Variant(plugin);
               });
      loaded.push_back(create(path, std::move(plugin), module));
    }
  } catch (const Error& e) {
    // Nothing has been added to plugins_ yet, so releasing the drivers made so far undoes the load
    // as far as the list is concerned.
    for (const auto& plugin : loaded) plugin->release();
    throw naming(path, e);
  }
  plugins_.insert(plugins_.end(), loaded.begin(), loaded.end());
  publishPlugins();
  return loaded;
}

// Counts modules, not classes. The description is reported as it is, because loadModule has
// already put the path in front.
int Host::loadRegistered() {
  int failed = 0;
  for (const std::string& module : com::Registry::process().modulePaths()) {
    try {
      loadModule(module, Registration::Registered);
    } catch (const Error& e) {
      state_->report(e.description());
      ++failed;
    }
  }
  return failed;
}

void Host::drop(const std::shared_ptr<PluginDriver>& plugin) {
  // `plugin` may be the list's own element, which the erase destroys.
  const std::shared_ptr<PluginDriver> dropped = plugin;
  // Both lists let go of the plug-in before it is released, so a message broadcast during the
  // release does not find it there.
  plugins_.erase(std::remove(plugins_.begin(), plugins_.end(), dropped), plugins_.end());
  publishPlugins();
  dropped->release();
}

int Host::initAll(const std::function<bool()>& stop) {
  const auto stopping = [&stop] { return stop && stop(); };
  int failed = 0;
  // A copy, because drop takes failed plug-ins out of plugins_ while the loop runs.
  const std::vector<std::shared_ptr<PluginDriver>> list = plugins_;
  for (const auto& plugin : list) {
    if (stopping()) break;
    if (plugin->initialised()) continue;
    // Remembers how far the plug-in got, so that the one handler below can name the call that
    // failed.
    const char* step = "Init";
    try {
      if (!plugin->init()) throw Error(com::codes::hostError, "it answered false");
      if (stopping()) break;
      step = "Enable";
      if (!plugin->enable()) throw Error(com::codes::hostError, "it answered false");
    } catch (const Error& e) {
      state_->report(plugin->file() + ": " + step + " failed: " + e.description());
      ++failed;
      // A plug-in that failed in Enable still needs its Term; one that never got through Init does
      // not. A failing Term is reported but not counted again.
      if (plugin->initialised()) {
        try {
          plugin->term();
        } catch (const Error& t) {
          state_->report(plugin->file() + ": Term failed: " + t.description());
        }
      }
      drop(plugin);
    }
  }
  return failed;
}

// Disable and Term are tried separately, so a failing Disable does not cost the plug-in its Term.
// The drop has to stay last: `plugin` may refer to an element of plugins_, which is gone
// afterwards.
void Host::end(const std::shared_ptr<PluginDriver>& plugin) {
  try {
    if (plugin->enabled()) plugin->disable();
  } catch (const Error& e) {
    state_->report(plugin->file() + ": Disable failed: " + e.description());
  }
  try {
    if (plugin->initialised()) plugin->term();
  } catch (const Error& e) {
    state_->report(plugin->file() + ": Term failed: " + e.description());
  }
  drop(plugin);
}

// Ends when the list is empty, because end drops the plug-in even if its Disable or Term reported
// an error.
void Host::shutdown() {
  while (!plugins_.empty()) end(plugins_.back());
}

void Host::addModule(const std::string& path) {
  const HostAct act(*state_, "module load " + actionText(path));
  // loadModule also answers plug-ins that were there before when the module is given twice; this
  // copy tells them from new ones, so that only the new ones are announced.
  const std::vector<std::shared_ptr<PluginDriver>> before = plugins_;
  const std::vector<std::shared_ptr<PluginDriver>> loaded = loadModule(path);
  // Covers every plug-in not yet initialised, not just this module's, and drops those that fail,
  // hence the check for `kept` below.
  initAll();
  for (const auto& plugin : loaded) {
    const bool fresh = std::find(before.begin(), before.end(), plugin) == before.end();
    const bool kept = std::find(plugins_.begin(), plugins_.end(), plugin) != plugins_.end();
    if (fresh && kept) state_->broadcast(msg::modulesChanged, 1, plugin->number());
  }
}

void Host::removePlugin(int number) {
  const HostAct act(*state_, "module unload " + std::to_string(number));
  const auto& list = plugins_;
  const auto it = std::find_if(list.begin(), list.end(),
                               [number](const auto& p) { return p->number() == number; });
  if (it == list.end()) {
    throw Error(com::codes::hostError, "no plug-in has the number " + std::to_string(number));
  }
  // Erases the element `it` points to, so only `number` may be used from here on.
  end(*it);
  state_->broadcast(msg::modulesChanged, 0, number);
}

void Host::registerModule(const std::string& path) {
  runEntryPoint(path, "DllRegisterServer", &com::ModuleLibrary::registerServer);
  // A module that registers nothing could never be loaded from the registry.
  if (com::Registry::process().classesOfModule(absolute(path)).empty()) {
    throw Error(com::codes::classNotRegistered,
                absolute(path) + ": the module registered no class");
  }
}

void Host::unregisterModule(const std::string& path) {
  runEntryPoint(path, "DllUnregisterServer", &com::ModuleLibrary::unregisterServer);
}

// `name` is what the log and the trace show and `entryPoint` is what runs; callers must pass a
// matching pair. The module is loaded for this call alone and goes when the try block ends.
void Host::runEntryPoint(const std::string& given, std::string_view name,
                         void (com::ModuleLibrary::*entryPoint)() const) {
  const std::string path = absolute(given);
  try {
    std::unique_ptr<const com::ModuleLibrary> loaded;
    {
      const ModuleCall in(path, "Module", "load");
      loaded = std::make_unique<const com::ModuleLibrary>(path);
    }
    const com::ModuleLibrary& module = *loaded;
    inModule(*state_, path, "Module", name, CallKind::Method, {}, [&] {
      (module.*entryPoint)();
      return Variant();
    });
    // Asked before the module goes, so that a failing answer is reported
    // here rather than lost in the unload.
    inModule(*state_, path, "Module", "DllCanUnloadNow", CallKind::Method, {},
             [&] { return Variant(module.canUnloadNow()); });
  } catch (const Error& e) {
    throw naming(path, e);
  }
}

// Each log is cleared whole or not at all: with 500 ended calls and one pending, all 501 stay
// until a later call finds none pending.
void Host::forgetEndedCalls() {
  for (com::CallLog* log : {&state_->calls, &state_->outgoing}) {
    const auto& calls = log->calls();
    const bool busy = std::any_of(calls.begin(), calls.end(), [](const com::CallRecord& c) {
      return c.outcome == com::CallRecord::Outcome::Pending;
    });
    if (!busy) log->clear();
  }
}

}  // namespace kelvo::host
