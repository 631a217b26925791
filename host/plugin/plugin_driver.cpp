#include "host/plugin/plugin_driver.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "platform/com/late_bound.h"

namespace kelvo::host {

using com::CallKind;
using com::Error;
using com::Variant;

namespace {

void expectArgs(std::string_view member, std::span<const Variant> args, std::size_t n) {
  if (args.size() != n) {
    throw Error::wrongArguments(member, "expected " + std::to_string(n) + " argument" +
                                            (n == 1 ? "" : "s") + ", got " +
                                            std::to_string(args.size()));
  }
}

bool is(std::string_view member, std::string_view name) {
  return com::equalsIgnoreCase(member, name);
}

}  // namespace

PluginDriver::PluginDriver(std::shared_ptr<HostState> state, int number, std::string file,
                           com::Ptr<IKelvoPlugin> plugin,
                           std::shared_ptr<com::ModuleLibrary> module)
    : state_(std::move(state)),
      number_(number),
      file_(std::move(file)),
      module_(std::move(module)),
      plugin_(std::move(plugin)),
      helper_(com::make<HelperObject>(state_, com::make<StreamObject>(state_, number_, ""))) {
  take(readModuleInfo());
}

PluginDriver::~PluginDriver() {
  release();
}

template <class F>
Variant PluginDriver::traced(std::string_view object, std::string_view member, CallKind kind,
                             std::span<const Variant> args, F&& run) {
  const HostAct act(*state_, number_, object, member, kind, args);
  return state_->outgoing.run(object, member, kind, args, std::forward<F>(run));
}

void PluginDriver::take(const com::Ptr<ModuleInfoObject>& info) {
  info_ = info;
  const com::Ptr<com::Unknown> toolWindow = info->toolWindow();
  tool_ = com::query<IKelvoTool>(toolWindow);
  window_ = com::query<IExternalWindow>(toolWindow);
  server_ = com::query<ICommandServer>(info->value("CommandServer").toObject());
  for (const Variant& code : info->subscribed()) {
    const Variant::Kind kind = code.deref().kind();
    if (kind != Variant::Kind::I2 && kind != Variant::Kind::I4) {
      throw Error(com::codes::hostError, "SubscribedMessages holds a " +
                                             std::string(Variant::kindName(kind)) +
                                             " value where a message code belongs");
    }
    codes_.push_back(code.toI4());
  }
  shortName_ = info->shortName();
  title_ = info->title();
  helper_->stream()->setName(shortName_);
}

bool PluginDriver::subscribed(std::int32_t code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

IKelvoPlugin& PluginDriver::live() const {
  if (!plugin_) throw Error(com::codes::hostError, "the plug-in " + file_ + " was released");
  return *plugin_;
}

IKelvoTool& PluginDriver::tool() const {
  if (!tool_) throw Error(com::codes::hostError, "the plug-in handed over no IKelvoTool");
  return *tool_;
}

IExternalWindow& PluginDriver::window() const {
  if (!window_) throw Error(com::codes::hostError, "the plug-in handed over no IExternalWindow");
  return *window_;
}

ICommandServer& PluginDriver::server(const com::Ptr<ICommandServer>& which) const {
  if (!which) throw Error(com::codes::hostError, "the plug-in handed over no command server");
  return *which;
}

// ---- IKelvoPlugin, IKelvoModule, _clsKelvoPlugIn ----

bool PluginDriver::init() {
  std::string title = state_->title;
  std::string file = file_;
  com::Ptr<com::IDispatch> helper(static_cast<com::IDispatch*>(helper_.get()));
  std::array<Variant, 3> values{Variant(title), Variant(file), Variant(helper)};
  std::array<Variant, 3> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2])};
  initialised_ = traced("IKelvoPlugin", "Init", CallKind::Method, args, [&] {
                   return Variant::boolean(live().Init(title, file, helper));
                 }).toBool();
  return initialised_;
}

bool PluginDriver::enable() {
  enabled_ = traced("IKelvoPlugin", "Enable", CallKind::Method, {}, [&] {
               return Variant::boolean(live().Enable());
             }).toBool();
  return enabled_;
}

bool PluginDriver::disable() {
  const bool answer = traced("IKelvoPlugin", "Disable", CallKind::Method, {}, [&] {
                        return Variant::boolean(live().Disable());
                      }).toBool();
  enabled_ = false;
  return answer;
}

bool PluginDriver::configure() {
  return traced("IKelvoPlugin", "Configure", CallKind::Method, {},
                [&] { return Variant::boolean(live().Configure()); })
      .toBool();
}

bool PluginDriver::term() {
  const bool answer = traced("IKelvoPlugin", "Term", CallKind::Method, {}, [&] {
                        return Variant::boolean(live().Term());
                      }).toBool();
  initialised_ = false;
  return answer;
}

std::int32_t PluginDriver::messageHandle(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  std::array<Variant, 3> values{Variant(code), Variant(arg1), Variant(arg2)};
  std::array<Variant, 3> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2])};
  return traced("IKelvoPlugin", "MessageHandle", CallKind::Method, args,
                [&] { return Variant(live().MessageHandle(code, arg1, arg2)); })
      .toI4();
}

std::string PluginDriver::pluginName() {
  return traced("IKelvoPlugin", "PluginName", CallKind::PropertyGet, {},
                [&] { return Variant(live().PluginName()); })
      .toText();
}

std::string PluginDriver::defaultPluginName() {
  return traced("_clsKelvoPlugIn", "PluginName", CallKind::PropertyGet, {},
                [&] { return com::get(Variant(com::Ptr<IKelvoPlugin>(&live())), "PluginName"); })
      .toText();
}

com::Ptr<ModuleInfoObject> PluginDriver::readModuleInfo() {
  const com::Ptr<IKelvoModule> module = com::query<IKelvoModule>(&live());
  if (!module) throw Error(com::codes::noInterface, "the plug-in does not implement IKelvoModule");
  com::Ptr<HostModuleInfo> info;
  traced("IKelvoModule", "ModuleInfo", CallKind::PropertyGet, {}, [&] {
    info = module->ModuleInfo();
    return Variant(info);
  });
  auto* own = dynamic_cast<ModuleInfoObject*>(info.get());
  if (!own) {
    throw Error(com::codes::hostError, "ModuleInfo answered " +
                                           std::string(info ? "an object that is not" : "no") +
                                           " module information of the host");
  }
  latest_ = com::Ptr<ModuleInfoObject>(own);
  return latest_;
}

// ---- IKelvoTool, IExternalWindow ----

void PluginDriver::clearProjectData() {
  traced("IKelvoTool", "ClearProjectData", CallKind::Method, {}, [&] {
    tool().ClearProjectData();
    return Variant();
  });
}

void PluginDriver::loadProjectData() {
  traced("IKelvoTool", "LoadProjectData", CallKind::Method, {}, [&] {
    tool().LoadProjectData();
    return Variant();
  });
}

void PluginDriver::saveProjectData() {
  traced("IKelvoTool", "SaveProjectData", CallKind::Method, {}, [&] {
    tool().SaveProjectData();
    return Variant();
  });
}

bool PluginDriver::askToSaveProjectData() {
  return traced("IKelvoTool", "AskToSaveProjectData", CallKind::Method, {},
                [&] { return Variant::boolean(tool().AskToSaveProjectData()); })
      .toBool();
}

void PluginDriver::viewMode(std::int32_t mode) {
  std::array<Variant, 1> args{Variant(mode)};
  traced("IKelvoTool", "ViewMode", CallKind::PropertyPut, args, [&] {
    tool().ViewMode(mode);
    return Variant();
  });
}

bool PluginDriver::isOpen() {
  return traced("IExternalWindow", "isOpen", CallKind::PropertyGet, {},
                [&] { return Variant::boolean(window().isOpen()); })
      .toBool();
}

bool PluginDriver::loadWindow() {
  return traced("IExternalWindow", "loadWindow", CallKind::Method, {},
                [&] { return Variant::boolean(window().loadWindow()); })
      .toBool();
}

bool PluginDriver::unloadWindow() {
  return traced("IExternalWindow", "unloadWindow", CallKind::Method, {},
                [&] { return Variant::boolean(window().unloadWindow()); })
      .toBool();
}

bool PluginDriver::hideWindow() {
  return traced("IExternalWindow", "hideWindow", CallKind::Method, {},
                [&] { return Variant::boolean(window().hideWindow()); })
      .toBool();
}

bool PluginDriver::showWindow() {
  return traced("IExternalWindow", "showWindow", CallKind::Method, {},
                [&] { return Variant::boolean(window().showWindow()); })
      .toBool();
}

std::int32_t PluginDriver::windowState() {
  return traced("IExternalWindow", "WindowState", CallKind::PropertyGet, {},
                [&] { return Variant(window().WindowState()); })
      .toI4();
}

void PluginDriver::setWindowState(std::int32_t state) {
  std::array<Variant, 1> args{Variant(state)};
  traced("IExternalWindow", "WindowState", CallKind::PropertyPut, args, [&] {
    window().WindowState(state);
    return Variant();
  });
}

// ---- ICommandServer ----

com::Ptr<ICommandServer> PluginDriver::latestServer() const {
  return com::query<ICommandServer>(latest_ ? latest_->value("CommandServer").toObject() : nullptr);
}

std::string PluginDriver::serverName(const com::Ptr<ICommandServer>& which) {
  return traced("ICommandServer", "Name", CallKind::PropertyGet, {},
                [&] { return Variant(server(which).Name()); })
      .toText();
}

com::Ptr<OptionList> PluginDriver::firstOptionsOf(const com::Ptr<ICommandServer>& which) {
  com::Ptr<OptionList> list;
  traced("ICommandServer", "GetFirstOptions", CallKind::Method, {}, [&] {
    list = server(which).GetFirstOptions();
    return Variant(list);
  });
  return list;
}

com::Ptr<OptionList> PluginDriver::secondOptionsOf(const com::Ptr<ICommandServer>& which,
                                                   std::string& first) {
  Variant key(first);
  std::array<Variant, 1> args{Variant::byRef(key)};
  com::Ptr<OptionList> list;
  traced("ICommandServer", "GetSecondOptions", CallKind::Method, args, [&] {
    list = server(which).GetSecondOptions(first);
    return Variant(list);
  });
  return list;
}

Variant PluginDriver::executeOn(const com::Ptr<ICommandServer>& which, std::string first,
                                std::string second, std::int32_t value,
                                const com::Ptr<IKelvoStream>& stream) {
  std::array<Variant, 5> values{Variant(first), Variant(second), Variant(value), Variant(stream),
                                Variant(com::Ptr<com::Unknown>())};
  std::array<Variant, 5> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2]), values[3], values[4]};
  return traced("ICommandServer", "ExecuteCommand", CallKind::Method, args,
                [&] { return server(which).ExecuteCommand(first, second, value, stream, {}); });
}

com::Ptr<OptionList> PluginDriver::getFirstOptions() {
  return firstOptionsOf(server_);
}

com::Ptr<OptionList> PluginDriver::getSecondOptions(std::string& first) {
  return secondOptionsOf(server_, first);
}

Variant PluginDriver::executeCommand(std::string first, std::string second, std::int32_t value,
                                     const com::Ptr<IKelvoStream>& stream) {
  return executeOn(server_, std::move(first), std::move(second), value, stream);
}

// ---- By name ----

Variant PluginDriver::callPlugin(std::string_view member, std::span<const Variant> args) {
  if (is(member, "MessageHandle")) {
    expectArgs(member, args, 3);
    return Variant(messageHandle(args[0].toI4(), args[1].toI4(), args[2].toI4()));
  }
  if (is(member, "ModuleInfo")) {
    expectArgs(member, args, 0);
    return Variant(readModuleInfo());
  }
  expectArgs(member, args, 0);
  if (is(member, "Init")) return Variant(init());
  if (is(member, "Term")) return Variant(term());
  if (is(member, "Enable")) return Variant(enable());
  if (is(member, "Disable")) return Variant(disable());
  if (is(member, "Configure")) return Variant(configure());
  if (is(member, "PluginName")) return Variant(pluginName());
  if (is(member, "DefaultPluginName")) return Variant(defaultPluginName());
  throw Error::memberNotFound(member);
}

Variant PluginDriver::callTool(std::string_view member, std::span<const Variant> args) {
  if (is(member, "ViewMode")) {
    expectArgs(member, args, 1);
    viewMode(args[0].toI4());
    return Variant();
  }
  expectArgs(member, args, 0);
  if (is(member, "AskToSaveProjectData")) return Variant(askToSaveProjectData());
  if (is(member, "ClearProjectData")) {
    clearProjectData();
  } else if (is(member, "LoadProjectData")) {
    loadProjectData();
  } else if (is(member, "SaveProjectData")) {
    saveProjectData();
  } else {
    throw Error::memberNotFound(member);
  }
  return Variant();
}

Variant PluginDriver::callWindow(std::string_view member, std::span<const Variant> args) {
  if (is(member, "WindowState")) {
    if (args.size() == 1) {
      setWindowState(args[0].toI4());
      return Variant();
    }
    expectArgs(member, args, 0);
    return Variant(windowState());
  }
  expectArgs(member, args, 0);
  if (is(member, "isOpen")) return Variant(isOpen());
  if (is(member, "loadWindow")) return Variant(loadWindow());
  if (is(member, "unloadWindow")) return Variant(unloadWindow());
  if (is(member, "hideWindow")) return Variant(hideWindow());
  if (is(member, "showWindow")) return Variant(showWindow());
  throw Error::memberNotFound(member);
}

Variant PluginDriver::callServer(std::string_view member, std::span<const Variant> args) {
  const com::Ptr<ICommandServer> latest = latestServer();
  if (is(member, "Name")) {
    expectArgs(member, args, 0);
    return Variant(serverName(latest));
  }
  if (is(member, "GetFirstOptions")) {
    expectArgs(member, args, 0);
    return Variant(firstOptionsOf(latest));
  }
  if (is(member, "GetSecondOptions")) {
    expectArgs(member, args, 1);
    std::string first = args[0].toText();
    return Variant(secondOptionsOf(latest, first));
  }
  if (is(member, "ExecuteCommand")) {
    expectArgs(member, args, 3);
    return executeOn(latest, args[0].toText(), args[1].toText(), args[2].toI4(),
                     com::Ptr<IKelvoStream>(stream().get()));
  }
  throw Error::memberNotFound(member);
}

Variant PluginDriver::call(Face face, std::string_view member, std::span<const Variant> args) {
  switch (face) {
    case Face::Plugin:
      return callPlugin(member, args);
    case Face::Tool:
      return callTool(member, args);
    case Face::Window:
      return callWindow(member, args);
    case Face::Server:
      return callServer(member, args);
  }
  throw Error::memberNotFound(member);
}

void PluginDriver::release() noexcept {
  tool_.reset();
  window_.reset();
  server_.reset();
  latest_.reset();
  info_.reset();
  plugin_.reset();
  state_->output.removeStream(number_);
  if (module_ && module_.use_count() == 1) {
    // A window of the module closed through its title bar waits for the
    // event loop to destroy it, and its controls run the module's code as
    // they go: they must be gone before the module may unload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    try {
      const bool idle = traced("Module", "DllCanUnloadNow", CallKind::Method, {}, [&] {
                          return Variant(module_->canUnloadNow());
                        }).toBool();
      if (!idle) state_->report(module_->path() + " stays loaded: it says it is still in use");
    } catch (const Error& e) {
      // The module's own failure names its path and the entry point; an
      // order of the call log that failed the call does not.
      const std::string what = e.description();
      state_->report(what.starts_with(module_->path())
                         ? what
                         : module_->path() + ": DllCanUnloadNow failed: " + what);
    }
  }
  module_.reset();
}

}  // namespace kelvo::host
