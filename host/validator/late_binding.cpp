#include "host/validator/late_binding.h"

#include <optional>
#include <string>
#include <vector>

#include "core/host_api/plugin_interfaces.h"
#include "host/text/terminal_text.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

using Id = host::PluginMemberId;

bool callableByName(Id id) {
  switch (id) {
    case Id::Init:
    case Id::Term:
    case Id::Enable:
    case Id::Disable:
    case Id::Configure:
    case Id::GetSecondOptions:
    case Id::ExecuteCommand:
    // PluginName is read by name as the host reads it, before this.
    case Id::PluginName:
    case Id::DefaultPluginName:
      return false;
    default:
      return true;
  }
}

// The interface a member is on, as the host holds it, through which its
// name is looked up: each is a dual interface, so no QueryInterface for
// IDispatch comes between. None where the plug-in has not that interface.
com::Ptr<com::IDispatch> interfaceOf(host::PluginDriver& plugin, const host::PluginMember& m) {
  const auto dual = [](auto&& face) { return com::Ptr<com::IDispatch>(face.get()); };
  switch (m.face) {
    case host::PluginFace::Plugin:
      if (m.id == Id::ModuleInfo) return dual(com::query<IKelvoModule>(plugin.object()));
      return dual(plugin.object());
    case host::PluginFace::Tool:
      return dual(com::query<IKelvoTool>(plugin.moduleInfo()->toolWindow()));
    case host::PluginFace::Window:
      return dual(com::query<IExternalWindow>(plugin.moduleInfo()->toolWindow()));
    case host::PluginFace::Server:
      return dual(plugin.commandServer());
  }
  return {};
}

// The arguments the check calls a member with.
std::vector<com::Variant> argumentsOf(host::PluginDriver& plugin, Id id) {
  switch (id) {
    case Id::MessageHandle:
      return {com::Variant(std::int32_t{3}), com::Variant(std::int32_t{0}),
              com::Variant(std::int32_t{0})};
    case Id::ViewMode:
      return {com::Variant(std::int32_t{1})};
    case Id::SetWindowState:
      return {com::Variant(plugin.windowState())};
    default:
      return {};
  }
}

// What a read answers through its interface, for the reads a host compares.
std::optional<com::Variant> throughInterface(host::PluginDriver& plugin, Id id) {
  switch (id) {
    case Id::IsOpen:
      return com::Variant(plugin.isOpen());
    case Id::WindowState:
      return com::Variant(plugin.windowState());
    case Id::ServerName:
      return com::Variant(plugin.commandServer()->Name());
    default:
      return std::nullopt;
  }
}

}  // namespace

void expectMembersByName(const CheckContext& context, host::PluginDriver& plugin,
                         host::PluginFace face) {
  for (const host::PluginMember& m : host::pluginMembers) {
    if (m.face != face || !callableByName(m.id)) continue;
    const com::Ptr<com::IDispatch> dispatch = interfaceOf(plugin, m);
    if (!dispatch) continue;
    const std::string what = std::string(m.object) + "." + std::string(m.name) + " by name";
    std::optional<com::DispId> id;
    context.called(what + ": its name looked up", [&] {
      try {
        id = dispatch->idOfName(m.name);
      } catch (const com::Error& e) {
        // A member the interface does not take by name; the host calls it
        // through the interface.
        if (e.code() != com::codes::memberNotFound) throw;
      }
    });
    if (!id) continue;
    const std::optional<com::Variant> expected =
        context.called(std::string(m.object) + "." + std::string(m.name),
                       [&] { return throughInterface(plugin, m.id); });
    std::vector<com::Variant> args = argumentsOf(plugin, m.id);
    const com::Variant answer = context.called(what, [&] {
      try {
        return dispatch->invoke(*id, m.kind, args);
      } catch (const com::Error& e) {
        throw com::Error(e.code(), "its name lookup answered id " + std::to_string(*id) +
                                       ", which its Invoke rejects: " + e.description());
      }
    });
    if (expected) {
      expect(answer.toText() == expected->toText(),
             what + " answered \"" + host::visibleText(answer.toText()) + "\", through " +
                 std::string(m.object) + " \"" + host::visibleText(expected->toText()) + "\"");
    }
  }
}

}  // namespace kelvo::validator
