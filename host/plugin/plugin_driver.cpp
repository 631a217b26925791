/*
 * Carries the host's calls into one plug-in, passing them through traced so that they are logged.
 * Construction reads the module information, and take pulls the tool, window, command server and
 * message codes out of it. The public call methods then hand native values to the plug-in and
 * matching variants to the log, and call reaches those wrappers by member name. release ends the
 * connection: the plug-in's objects go first and the module last, after which the accessors throw
 * instead of reaching the plug-in.
 */
#include "host/plugin/plugin_driver.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "host/state/module_call.h"
#include "platform/com/late_bound.h"

namespace kelvo::host {

using com::CallKind;
using com::Error;
using com::Variant;

using Id = PluginMemberId;

// The stream starts with an empty name because the short name is known only once take has run.
// state_ and number_ are declared before helper_, so they are ready for it; the state parameter
// has been moved from by then. If reading the module information throws, the destructor does not
// run and the members go in reverse order of declaration, plugin_ before module_.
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

// After an explicit release this second run finds the pointers empty and skips the question to the
// module.
PluginDriver::~PluginDriver() {
  release();
}

template <class F>
Variant PluginDriver::traced(std::string_view object, std::string_view member, CallKind kind,
                             std::span<const Variant> args, F&& run) {
  // Both guards are locals so that they span the whole call and also end when it throws; the
  // callable runs inside outgoing.run, within their lifetime.
  const HostAct act(*state_, number_, object, member, kind, args);
  const ModuleCall in(file_, object, member);
  return state_->outgoing.run(object, member, kind, args, std::forward<F>(run));
}

template <class F>
Variant PluginDriver::traced(PluginMemberId id, std::span<const Variant> args, F&& run) {
  const PluginMember& m = pluginMember(id);
  return traced(m.object, m.logged, m.kind, args, std::forward<F>(run));
}

// Runs once, from the constructor. A later readModuleInfo changes only latest_, so the identity,
// tool, window, server_ and codes set here stay those of the first reading.
void PluginDriver::take(const com::Ptr<ModuleInfoObject>& info) {
  info_ = info;
  const com::Ptr<com::Unknown> toolWindow = info->toolWindow();
  tool_ = com::query<IKelvoTool>(toolWindow);
  window_ = com::query<IExternalWindow>(toolWindow);
  server_ = com::query<ICommandServer>(info->value("CommandServer").toObject());
  // Only 16-bit and 32-bit integers count as codes, after following a reference. A text "15" is
  // refused, not converted, and the error makes the construction of the driver fail.
  for (const Variant& code : info->subscribed()) {
    const Variant::Kind kind = code.deref().kind();
    if (kind != Variant::Kind::I2 && kind != Variant::Kind::I4) {
      throw Error(com::codes::hostError, "SubscribedMessages holds a " +
                                             std::string(Variant::kindName(kind)) +
                                             " value where a message code belongs");
    }
    // A code listed twice is kept twice; subscribed stops at the first match, so its answer is the
    // same.
    codes_.push_back(code.toI4());
  }
  shortName_ = info->shortName();
  title_ = info->title();
  helper_->stream()->setName(shortName_);
}

bool PluginDriver::subscribed(std::int32_t code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// This and the next three accessors turn a missing object into an Error. They are called inside
// the callables given to traced, so the failure belongs to the logged call. readModuleInfo
// differs: it needs live() for its query before the call is entered.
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

// Takes the server as an argument because two can be in play: server_ from loading and the one
// latestServer finds.
ICommandServer& PluginDriver::server(const com::Ptr<ICommandServer>& which) const {
  if (!which) throw Error(com::codes::hostError, "the plug-in handed over no command server");
  return *which;
}

// ---- IKelvoPlugin, IKelvoModule, _clsKelvoPlugIn ----

bool PluginDriver::init() {
  // Local copies, so nothing Init does to its arguments can reach state_->title or file_.
  std::string title = state_->title;
  std::string file = file_;
  com::Ptr<com::IDispatch> helper(static_cast<com::IDispatch*>(helper_.get()));
  std::array<Variant, 3> values{Variant(title), Variant(file), Variant(helper)};
  // The by-reference variants point into values, which must therefore outlive the call. values is
  // separate from title and file, so a change the plug-in makes to those does not show in these
  // arguments.
  std::array<Variant, 3> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2])};
  // The flag takes the plug-in's answer; if the call throws, the assignment is not reached and the
  // earlier flag stays.
  initialised_ = traced(Id::Init, args, [&] {
                   return Variant::boolean(live().Init(title, file, helper));
                 }).toBool();
  return initialised_;
}

bool PluginDriver::enable() {
  enabled_ = traced(Id::Enable, {}, [&] { return Variant::boolean(live().Enable()); }).toBool();
  return enabled_;
}

bool PluginDriver::disable() {
  const bool answer =
      traced(Id::Disable, {}, [&] { return Variant::boolean(live().Disable()); }).toBool();
  // The flag is cleared even when the plug-in answers false, but not when the call throws. term
  // treats initialised_ the same way.
  enabled_ = false;
  return answer;
}

bool PluginDriver::configure() {
  return traced(Id::Configure, {}, [&] { return Variant::boolean(live().Configure()); }).toBool();
}

bool PluginDriver::term() {
  const bool answer =
      traced(Id::Term, {}, [&] { return Variant::boolean(live().Term()); }).toBool();
  initialised_ = false;
  return answer;
}

std::int32_t PluginDriver::messageHandle(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  std::array<Variant, 3> values{Variant(code), Variant(arg1), Variant(arg2)};
  std::array<Variant, 3> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2])};
  return traced(Id::MessageHandle, args,
                [&] { return Variant(live().MessageHandle(code, arg1, arg2)); })
      .toI4();
}

std::string PluginDriver::pluginName() {
  return traced(Id::PluginName, {}, [&] { return Variant(live().PluginName()); }).toText();
}

std::string PluginDriver::defaultPluginName() {
  // Reads PluginName by name through com::get, where pluginName calls the interface method
  // directly, so the two can be compared.
  return traced(Id::DefaultPluginName, {},
                [&] { return com::get(Variant(com::Ptr<IKelvoPlugin>(&live())), "PluginName"); })
      .toText();
}

com::Ptr<ModuleInfoObject> PluginDriver::readModuleInfo() {
  const com::Ptr<IKelvoModule> module = com::query<IKelvoModule>(&live());
  if (!module) throw Error(com::codes::noInterface, "the plug-in does not implement IKelvoModule");
  // traced hands back only a Variant, so the callable stores the typed pointer here and returns a
  // variant of it for the log.
  com::Ptr<HostModuleInfo> info;
  traced(Id::ModuleInfo, {}, [&] {
    info = module->ModuleInfo();
    return Variant(info);
  });
  // Only the host's own class is accepted, since its values are read directly later on. The error
  // text has two forms: "ModuleInfo answered no module information of the host" for a null answer,
  // and "an object that is not module information of the host" for a foreign one.
  auto* own = dynamic_cast<ModuleInfoObject*>(info.get());
  if (!own) {
    throw Error(com::codes::hostError, "ModuleInfo answered " +
                                           std::string(info ? "an object that is not" : "no") +
                                           " module information of the host");
  }
  // Reached only after the checks, so a failed reading leaves the previous latest_ in place.
  latest_ = com::Ptr<ModuleInfoObject>(own);
  return latest_;
}

// ---- IKelvoTool, IExternalWindow ----

void PluginDriver::clearProjectData() {
  // A member without an answer returns an empty Variant, because traced expects one from its
  // callable.
  traced(Id::ClearProjectData, {}, [&] {
    tool().ClearProjectData();
    return Variant();
  });
}

void PluginDriver::loadProjectData() {
  traced(Id::LoadProjectData, {}, [&] {
    tool().LoadProjectData();
    return Variant();
  });
}

void PluginDriver::saveProjectData() {
  traced(Id::SaveProjectData, {}, [&] {
    tool().SaveProjectData();
    return Variant();
  });
}

bool PluginDriver::askToSaveProjectData() {
  return traced(Id::AskToSaveProjectData, {},
                [&] { return Variant::boolean(tool().AskToSaveProjectData()); })
      .toBool();
}

void PluginDriver::viewMode(std::int32_t mode) {
  std::array<Variant, 1> args{Variant(mode)};
  traced(Id::ViewMode, args, [&] {
    tool().ViewMode(mode);
    return Variant();
  });
}

bool PluginDriver::isOpen() {
  return traced(Id::IsOpen, {}, [&] { return Variant::boolean(window().isOpen()); }).toBool();
}

bool PluginDriver::loadWindow() {
  return traced(Id::LoadWindow, {}, [&] { return Variant::boolean(window().loadWindow()); })
      .toBool();
}

bool PluginDriver::unloadWindow() {
  return traced(Id::UnloadWindow, {}, [&] { return Variant::boolean(window().unloadWindow()); })
      .toBool();
}

bool PluginDriver::hideWindow() {
  return traced(Id::HideWindow, {}, [&] { return Variant::boolean(window().hideWindow()); })
      .toBool();
}

bool PluginDriver::showWindow() {
  return traced(Id::ShowWindow, {}, [&] { return Variant::boolean(window().showWindow()); })
      .toBool();
}

std::int32_t PluginDriver::windowState() {
  return traced(Id::WindowState, {}, [&] { return Variant(window().WindowState()); }).toI4();
}

void PluginDriver::setWindowState(std::int32_t state) {
  std::array<Variant, 1> args{Variant(state)};
  traced(Id::SetWindowState, args, [&] {
    window().WindowState(state);
    return Variant();
  });
}

// ---- ICommandServer ----

com::Ptr<ICommandServer> PluginDriver::latestServer() const {
  // Looks the server up afresh in the newest module information, so a by-name call follows a
  // server the plug-in has replaced, while server_ does not.
  return com::query<ICommandServer>(latest_ ? latest_->value("CommandServer").toObject() : nullptr);
}

std::string PluginDriver::serverName(const com::Ptr<ICommandServer>& which) {
  return traced(Id::ServerName, {}, [&] { return Variant(server(which).Name()); }).toText();
}

com::Ptr<OptionList> PluginDriver::firstOptionsOf(const com::Ptr<ICommandServer>& which) {
  com::Ptr<OptionList> list;
  traced(Id::GetFirstOptions, {}, [&] {
    list = server(which).GetFirstOptions();
    return Variant(list);
  });
  return list;
}

com::Ptr<OptionList> PluginDriver::secondOptionsOf(const com::Ptr<ICommandServer>& which,
                                                   std::string& first) {
  // The log gets its own copy of the key; the plug-in is given the caller's string itself.
  Variant key(first);
  std::array<Variant, 1> args{Variant::byRef(key)};
  com::Ptr<OptionList> list;
  traced(Id::GetSecondOptions, args, [&] {
    list = server(which).GetSecondOptions(first);
    return Variant(list);
  });
  return list;
}

Variant PluginDriver::executeOn(const com::Ptr<ICommandServer>& which, std::string first,
                                std::string second, std::int32_t value,
                                const com::Ptr<IKelvoStream>& stream) {
  // The first three arguments are logged by reference, the stream and the null object by value.
  // The null stands for the empty last argument passed to ExecuteCommand below.
  std::array<Variant, 5> values{Variant(first), Variant(second), Variant(value), Variant(stream),
                                Variant(com::Ptr<com::Unknown>())};
  std::array<Variant, 5> args{Variant::byRef(values[0]), Variant::byRef(values[1]),
                              Variant::byRef(values[2]), values[3], values[4]};
  return traced(Id::ExecuteCommand, args,
                [&] { return server(which).ExecuteCommand(first, second, value, stream, {}); });
}

// The host's own use goes to server_, the server taken at loading, not to the latest one.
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

Variant PluginDriver::call(PluginFace face, std::string_view name, std::span<const Variant> args) {
  // The argument count takes part in the lookup because WindowState is two members under one name:
  // without arguments it reads, with one it writes.
  const PluginMember* member = findPluginMember(face, name, args.size());
  if (!member) throw Error::memberNotFound(name);
  // Must come before the switch, whose cases index args without checking. With one argument
  // expected and none given the text reads "expected 1 argument, got 0"; other counts get the
  // plural "s".
  if (member->args.size() != args.size()) {
    const std::size_t n = member->args.size();
    throw Error::wrongArguments(member->name, "expected " + std::to_string(n) + " argument" +
                                                  (n == 1 ? "" : "s") + ", got " +
                                                  std::to_string(args.size()));
  }
  // Looked up only for the server face. The local pointer keeps the server referenced until the
  // call is over.
  const com::Ptr<ICommandServer> latest =
      face == PluginFace::Server ? latestServer() : com::Ptr<ICommandServer>();
  switch (member->id) {
    case Id::Init:
      return Variant(init());
    case Id::Term:
      return Variant(term());
    case Id::Enable:
      return Variant(enable());
    case Id::Disable:
      return Variant(disable());
    case Id::Configure:
      return Variant(configure());
    case Id::PluginName:
      return Variant(pluginName());
    case Id::DefaultPluginName:
      return Variant(defaultPluginName());
    case Id::ModuleInfo:
      return Variant(readModuleInfo());
    case Id::MessageHandle:
      return Variant(messageHandle(args[0].toI4(), args[1].toI4(), args[2].toI4()));
    case Id::ClearProjectData:
      clearProjectData();
      return Variant();
    case Id::LoadProjectData:
      loadProjectData();
      return Variant();
    case Id::SaveProjectData:
      saveProjectData();
      return Variant();
    case Id::AskToSaveProjectData:
      return Variant(askToSaveProjectData());
    case Id::ViewMode:
      viewMode(args[0].toI4());
      return Variant();
    case Id::IsOpen:
      return Variant(isOpen());
    case Id::LoadWindow:
      return Variant(loadWindow());
    case Id::UnloadWindow:
      return Variant(unloadWindow());
    case Id::HideWindow:
      return Variant(hideWindow());
    case Id::ShowWindow:
      return Variant(showWindow());
    case Id::WindowState:
      return Variant(windowState());
    case Id::SetWindowState:
      setWindowState(args[0].toI4());
      return Variant();
    case Id::ServerName:
      return Variant(serverName(latest));
    case Id::GetFirstOptions:
      return Variant(firstOptionsOf(latest));
    case Id::GetSecondOptions: {
      // secondOptionsOf needs a string it can bind a reference to; a change the plug-in makes to
      // it ends here and does not reach args.
      std::string first = args[0].toText();
      return Variant(secondOptionsOf(latest, first));
    }
    // Only the two selections and the value come from args; the stream is the plug-in's own.
    case Id::ExecuteCommand:
      return executeOn(latest, args[0].toText(), args[1].toText(), args[2].toI4(),
                       com::Ptr<IKelvoStream>(stream().get()));
  }
  throw Error::memberNotFound(name);
}

// Dropping these references can run the plug-in's code, so it has to happen while module_ still
// holds the library. helper_ is kept, so stream() goes on answering after the release.
void PluginDriver::release() noexcept {
  tool_.reset();
  window_.reset();
  server_.reset();
  latest_.reset();
  info_.reset();
  plugin_.reset();
  state_->output.removeStream(number_);
  // A count of 1 means this driver is the last holder of the library. While others share it the
  // question is left to the last of them; an object made in this process has no module to ask.
  if (module_ && module_.use_count() == 1) {
    // A window of the module closed through its title bar waits for the
    // event loop to destroy it, and its controls run the module's code as
    // they go: they must be gone before the module may unload.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The function is noexcept, so an Error leaving it would end the program; it becomes a report
    // instead.
    try {
      const bool idle = traced("Module", "DllCanUnloadNow", CallKind::Method, {}, [&] {
                          return Variant(module_->canUnloadNow());
                        }).toBool();
      // The answer decides only whether a report is made; module_ is let go below either way.
      if (!idle) state_->report(module_->path() + " stays loaded: it says it is still in use");
    } catch (const Error& e) {
      // The module's own failure names its path and the entry point; an
      // order of the call log that failed the call does not.
      const std::string what = e.description();
      // Keeps the path from appearing twice: a text already starting with it is reported as it
      // stands, any other gets the path and "DllCanUnloadNow failed" put in front.
      state_->report(what.starts_with(module_->path())
                         ? what
                         : module_->path() + ": DllCanUnloadNow failed: " + what);
    }
  }
  // The module's own finalisers run as the system unloads it.
  const ModuleCall in(file_, "Module", "unload");
  // The ModuleCall above lives until the function returns, so it covers whatever runs during this
  // reset.
  module_.reset();
}

}  // namespace kelvo::host
