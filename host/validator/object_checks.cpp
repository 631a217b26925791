#include "host/validator/object_checks.h"

#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "core/host_api/plugin_interfaces.h"
#include "host/validator/hosted_module.h"
#include "host/validator/raw_module.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

using I4 = std::numeric_limits<std::int32_t>;

// The arguments each code is sent with: plain, signed, and the extremes.
constexpr std::array<std::array<std::int32_t, 2>, 5> messageArguments{{
    {0, 0},
    {1, -1},
    {I4::max(), I4::min()},
    {I4::min(), I4::max()},
    {-1, 65535},
}};

std::string messageText(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  return "MessageHandle(" + std::to_string(code) + ", " + std::to_string(arg1) + ", " +
         std::to_string(arg2) + ")";
}

// Every code 0..63 with each set of arguments; each must be answered.
void everyMessage(const CheckContext& context, host::PluginDriver& plugin, const char* when) {
  for (std::int32_t code = 0; code < 64; ++code) {
    for (const auto& [arg1, arg2] : messageArguments) {
      const std::string call = messageText(code, arg1, arg2);
      context.step(call + " " + when);
      try {
        plugin.messageHandle(code, arg1, arg2);
      } catch (const com::Error& e) {
        fail(call + " " + when + " failed: " + e.description());
      }
    }
  }
}

// Runs the host's call; a failure fails the check, naming the call.
template <class Call>
auto called(const CheckContext& context, const std::string& what, Call&& call) {
  context.step(what);
  try {
    return call();
  } catch (const com::Error& e) {
    fail(what + " failed: " + e.description());
  }
}

void expectTrue(bool answer, const std::string& what) {
  expect(answer, what + " answered false");
}

// The references an object holds now, as its own AddRef and Release tell.
std::uint32_t referencesOf(com::Unknown& object) {
  object.addRef();
  return object.release();
}

struct Face {
  const char* name;
  com::Guid iid;
};

// QueryInterface between every two of the object's interfaces: each is
// there, each answers the same IUnknown, twice (stable), from each of the
// others (symmetric and transitive), and an unknown interface is refused.
void expectIdentity(const CheckContext& context, com::Unknown& object, const char* what,
                    const std::vector<Face>& faces) {
  const auto identityOf = [&](com::Unknown& from, const char* fromName) {
    auto* unknown = static_cast<com::Unknown*>(from.queryInterface(com::Unknown::iid));
    expect(unknown != nullptr,
           std::string(what) + ": QueryInterface(IUnknown) from " + fromName + " answered none");
    unknown->release();
    return unknown;
  };
  context.step(std::string("QueryInterface on the ") + what);
  const std::uint32_t before = referencesOf(object);
  com::Unknown* const self = identityOf(object, "the object");
  expect(identityOf(object, "the object") == self,
         std::string(what) + ": QueryInterface(IUnknown) answered two different objects");
  for (const Face& from : faces) {
    auto* a = static_cast<com::Unknown*>(object.queryInterface(from.iid));
    expect(a != nullptr, std::string(what) + " lacks " + from.name);
    expect(identityOf(*a, from.name) == self,
           std::string(what) + ": IUnknown from " + from.name + " is another object");
    for (const Face& to : faces) {
      auto* b = static_cast<com::Unknown*>(a->queryInterface(to.iid));
      expect(b != nullptr, std::string(what) + ": " + to.name + " is not reached from " +
                               from.name + " (QueryInterface is not symmetric)");
      auto* back = static_cast<com::Unknown*>(b->queryInterface(from.iid));
      expect(back != nullptr, std::string(what) + ": " + from.name + " is not reached back from " +
                                  to.name + " (QueryInterface is not transitive)");
      expect(identityOf(*b, to.name) == self,
             std::string(what) + ": " + to.name + " from " + from.name + " is another object");
      back->release();
      b->release();
    }
    a->release();
  }
  constexpr com::Guid unknownIid = com::Guid::parse("{0D2F4A66-91C3-4B7E-8E21-5C7A3B9F0E14}");
  void* none = object.queryInterface(unknownIid);
  if (none) static_cast<com::Unknown*>(none)->release();
  expect(none == nullptr, std::string(what) + " answered an interface it cannot have");
  const std::uint32_t after = referencesOf(object);
  expect(after == before, std::string(what) + ": QueryInterface and Release left " +
                              std::to_string(after) + " references, " + std::to_string(before) +
                              " before");
  const std::uint32_t up = object.addRef();
  const std::uint32_t down = object.release();
  expect(up == before + 1 && down == before,
         std::string(what) + ": AddRef answered " + std::to_string(up) + " and Release " +
             std::to_string(down) + " on an object of " + std::to_string(before) + " references");
}

const std::vector<Face> pluginFaces{{"IUnknown", com::Unknown::iid},
                                    {"IDispatch", com::IDispatch::iid},
                                    {"IKelvoPlugin", IKelvoPlugin::iid},
                                    {"IKelvoModule", IKelvoModule::iid}};
const std::vector<Face> toolFaces{{"IUnknown", com::Unknown::iid},
                                  {"IDispatch", com::IDispatch::iid},
                                  {"IKelvoTool", IKelvoTool::iid},
                                  {"IExternalWindow", IExternalWindow::iid}};
const std::vector<Face> serverFaces{{"IUnknown", com::Unknown::iid},
                                    {"IDispatch", com::IDispatch::iid},
                                    {"ICommandServer", ICommandServer::iid}};

}  // namespace

void checkPluginMembers(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  for (int read = 1; read <= 2; ++read) {
    called(context, "ModuleInfo before Init", [&] { return plugin.readModuleInfo(); });
  }
  called(context, "PluginName", [&] { return plugin.pluginName(); });
  everyMessage(context, plugin, "before Init");
  for (const char* init : {"Init", "Init a second time"}) {
    expectTrue(called(context, init, [&] { return plugin.init(); }), init);
  }
  for (int read = 1; read <= 2; ++read) {
    called(context, "ModuleInfo after Init", [&] { return plugin.readModuleInfo(); });
  }
  called(context, "Enable", [&] { return plugin.enable(); });
  everyMessage(context, plugin, "after Init, no window open");
  if (plugin.hasTool()) {
    called(context, "loadWindow", [&] { return plugin.loadWindow(); });
    called(context, "showWindow", [&] { return plugin.showWindow(); });
    settle();
    everyMessage(context, plugin, "with the tool window shown");
    called(context, "unloadWindow", [&] { return plugin.unloadWindow(); });
  }
  called(context, "Disable", [&] { return plugin.disable(); });
  called(context, "Configure", [&] { return plugin.configure(); });
  expectTrue(called(context, "Term", [&] { return plugin.term(); }), "Term");
}

void checkIdentity(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  expectIdentity(context, *plugin.object(), "plug-in object", pluginFaces);
  if (const com::Ptr<com::Unknown> tool = plugin.moduleInfo()->toolWindow()) {
    expectIdentity(context, *tool, "tool window", toolFaces);
  }
  if (const com::Ptr<ICommandServer>& server = plugin.commandServer()) {
    expectIdentity(context, *server, "command server", serverFaces);
  }
}

void checkReferenceCounts(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  com::Unknown& object = *plugin.object();
  const com::Ptr<com::Unknown> tool = plugin.moduleInfo()->toolWindow();
  // The host keeps the module information it read last, and with it a
  // reference to the tool window: read once before counting, each read
  // after it replaces that one.
  called(context, "ModuleInfo", [&] { return plugin.readModuleInfo(); });
  const auto balanced = [&](const char* member, const std::function<void()>& call) {
    const std::uint32_t before = referencesOf(object);
    const std::uint32_t toolBefore = tool ? referencesOf(*tool) : 0;
    called(context, member, [&] {
      call();
      return 0;
    });
    settle();
    const std::uint32_t after = referencesOf(object);
    expect(after == before, std::string(member) + " left the plug-in object with " +
                                std::to_string(after) + " references, " + std::to_string(before) +
                                " before: a reference leaked");
    const std::uint32_t toolAfter = tool ? referencesOf(*tool) : 0;
    expect(toolAfter == toolBefore, std::string(member) + " left the tool window with " +
                                        std::to_string(toolAfter) + " references, " +
                                        std::to_string(toolBefore) + " before: a reference leaked");
  };
  balanced("ModuleInfo", [&] { plugin.readModuleInfo(); });
  balanced("PluginName", [&] { plugin.pluginName(); });
  balanced("Init", [&] { plugin.init(); });
  balanced("Enable", [&] { plugin.enable(); });
  balanced("MessageHandle", [&] {
    for (std::int32_t code = 0; code < 64; ++code) plugin.messageHandle(code, 1, 1);
  });
  balanced("Configure", [&] { plugin.configure(); });
  if (plugin.hasTool()) {
    balanced("loadWindow", [&] { plugin.loadWindow(); });
    balanced("showWindow", [&] { plugin.showWindow(); });
    balanced("isOpen", [&] { plugin.isOpen(); });
    balanced("WindowState", [&] { plugin.setWindowState(plugin.windowState()); });
    balanced("ViewMode", [&] { plugin.viewMode(1); });
    balanced("AskToSaveProjectData", [&] { plugin.askToSaveProjectData(); });
    balanced("SaveProjectData", [&] { plugin.saveProjectData(); });
    balanced("ClearProjectData", [&] { plugin.clearProjectData(); });
    balanced("LoadProjectData", [&] { plugin.loadProjectData(); });
    balanced("hideWindow", [&] { plugin.hideWindow(); });
    balanced("unloadWindow", [&] { plugin.unloadWindow(); });
  }
  balanced("Disable", [&] { plugin.disable(); });
  balanced("Term", [&] { plugin.term(); });
}

void checkReleaseAtEnd(const CheckContext& context) {
  const auto app = offscreenApplication();
  // Our own hold on the module keeps it mapped after the host unloads it,
  // so that it can still be asked.
  const RawModule module(context.module());
  {
    context.step("loading the module into the host");
    HostedModule hosted(context.module());
    host::PluginDriver& plugin = hosted.plugin();
    called(context, "ModuleInfo", [&] { return plugin.readModuleInfo(); });
    called(context, "Init", [&] { return plugin.init(); });
    if (plugin.hasTool()) {
      called(context, "loadWindow", [&] { return plugin.loadWindow(); });
      called(context, "showWindow", [&] { return plugin.showWindow(); });
      called(context, "unloadWindow", [&] { return plugin.unloadWindow(); });
    }
    called(context, "Term", [&] { return plugin.term(); });
    context.step("the host lets go of the plug-in");
  }
  context.step("DllCanUnloadNow after the host let go");
  const std::int32_t code = module.canUnloadNow();
  expect(code == com::codes::ok, "DllCanUnloadNow answered " + resultText(code) +
                                     " after the host let go of everything: an object of the "
                                     "module was not released");
}

void checkQuietAfterTerm(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  called(context, "Init", [&] { return plugin.init(); });
  if (plugin.hasTool()) called(context, "loadWindow", [&] { return plugin.loadWindow(); });
  called(context, "Term", [&] { return plugin.term(); });
  const std::size_t made = hosted.host().calls().calls().size();
  context.step("the host lets go of the plug-in after Term");
  hosted.shutdown();
  const auto& calls = hosted.host().calls().calls();
  expect(calls.size() == made,
         "the plug-in called the host after Term: " +
             (calls.size() > made ? com::CallLog::describe(calls[made]) : std::string()));
}

}  // namespace kelvo::validator
