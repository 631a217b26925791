#pragma once

// The members of the plug-in that a host calls, in one table: the
// interface each goes through, its name in the call log and in scenarios,
// the kind of call and the arguments a call by name takes. The driver's
// trace and its calls by name, the scenario language's statements and the
// recorder's are all read from it.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/com/dispatch_interface.h"

namespace kelvo::host {

// The interface a call by name goes through; scenarios name them plugin,
// tool, window and server.
enum class PluginFace { Plugin, Tool, Window, Server };

enum class PluginMemberId {
  Init,
  Term,
  Enable,
  Disable,
  Configure,
  PluginName,
  DefaultPluginName,
  ModuleInfo,
  MessageHandle,
  ClearProjectData,
  LoadProjectData,
  SaveProjectData,
  AskToSaveProjectData,
  ViewMode,
  IsOpen,
  LoadWindow,
  UnloadWindow,
  HideWindow,
  ShowWindow,
  WindowState,
  SetWindowState,
  ServerName,
  GetFirstOptions,
  GetSecondOptions,
  ExecuteCommand,
};

struct PluginMember {
  PluginMemberId id;
  PluginFace face;
  std::string_view name;    // as a call by name and a scenario write it
  std::string_view object;  // the interface, as the call log names it
  std::string_view logged;  // the member, as the call log names it
  com::CallKind kind;
  // The arguments a call by name takes: 'n' a 32-bit number, 't' a text.
  // What the plug-in gets beyond them (Init's title, file and helper,
  // ExecuteCommand's stream) is the host's own.
  std::string_view args;
};

inline constexpr std::array pluginMembers{
    PluginMember{PluginMemberId::Init, PluginFace::Plugin, "Init", "IKelvoPlugin", "Init",
                 com::CallKind::Method, ""},
    PluginMember{PluginMemberId::Term, PluginFace::Plugin, "Term", "IKelvoPlugin", "Term",
                 com::CallKind::Method, ""},
    PluginMember{PluginMemberId::Enable, PluginFace::Plugin, "Enable", "IKelvoPlugin", "Enable",
                 com::CallKind::Method, ""},
    PluginMember{PluginMemberId::Disable, PluginFace::Plugin, "Disable", "IKelvoPlugin", "Disable",
                 com::CallKind::Method, ""},
    PluginMember{PluginMemberId::Configure, PluginFace::Plugin, "Configure", "IKelvoPlugin",
                 "Configure", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::PluginName, PluginFace::Plugin, "PluginName", "IKelvoPlugin",
                 "PluginName", com::CallKind::PropertyGet, ""},
    // The default name, read by name through the class's own interface.
    PluginMember{PluginMemberId::DefaultPluginName, PluginFace::Plugin, "DefaultPluginName",
                 "_clsKelvoPlugIn", "PluginName", com::CallKind::PropertyGet, ""},
    PluginMember{PluginMemberId::ModuleInfo, PluginFace::Plugin, "ModuleInfo", "IKelvoModule",
                 "ModuleInfo", com::CallKind::PropertyGet, ""},
    PluginMember{PluginMemberId::MessageHandle, PluginFace::Plugin, "MessageHandle", "IKelvoPlugin",
                 "MessageHandle", com::CallKind::Method, "nnn"},
    PluginMember{PluginMemberId::ClearProjectData, PluginFace::Tool, "ClearProjectData",
                 "IKelvoTool", "ClearProjectData", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::LoadProjectData, PluginFace::Tool, "LoadProjectData", "IKelvoTool",
                 "LoadProjectData", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::SaveProjectData, PluginFace::Tool, "SaveProjectData", "IKelvoTool",
                 "SaveProjectData", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::AskToSaveProjectData, PluginFace::Tool, "AskToSaveProjectData",
                 "IKelvoTool", "AskToSaveProjectData", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::ViewMode, PluginFace::Tool, "ViewMode", "IKelvoTool", "ViewMode",
                 com::CallKind::PropertyPut, "n"},
    PluginMember{PluginMemberId::IsOpen, PluginFace::Window, "isOpen", "IExternalWindow", "isOpen",
                 com::CallKind::PropertyGet, ""},
    PluginMember{PluginMemberId::LoadWindow, PluginFace::Window, "loadWindow", "IExternalWindow",
                 "loadWindow", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::UnloadWindow, PluginFace::Window, "unloadWindow",
                 "IExternalWindow", "unloadWindow", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::HideWindow, PluginFace::Window, "hideWindow", "IExternalWindow",
                 "hideWindow", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::ShowWindow, PluginFace::Window, "showWindow", "IExternalWindow",
                 "showWindow", com::CallKind::Method, ""},
    // WindowState reads without an argument and writes with one.
    PluginMember{PluginMemberId::WindowState, PluginFace::Window, "WindowState", "IExternalWindow",
                 "WindowState", com::CallKind::PropertyGet, ""},
    PluginMember{PluginMemberId::SetWindowState, PluginFace::Window, "WindowState",
                 "IExternalWindow", "WindowState", com::CallKind::PropertyPut, "n"},
    PluginMember{PluginMemberId::ServerName, PluginFace::Server, "Name", "ICommandServer", "Name",
                 com::CallKind::PropertyGet, ""},
    PluginMember{PluginMemberId::GetFirstOptions, PluginFace::Server, "GetFirstOptions",
                 "ICommandServer", "GetFirstOptions", com::CallKind::Method, ""},
    PluginMember{PluginMemberId::GetSecondOptions, PluginFace::Server, "GetSecondOptions",
                 "ICommandServer", "GetSecondOptions", com::CallKind::Method, "t"},
    PluginMember{PluginMemberId::ExecuteCommand, PluginFace::Server, "ExecuteCommand",
                 "ICommandServer", "ExecuteCommand", com::CallKind::Method, "ttn"},
};

// The table is in the order of the ids, so an id is its entry's index.
constexpr bool inIdOrder() {
  for (std::size_t i = 0; i < pluginMembers.size(); ++i) {
    if (static_cast<std::size_t>(pluginMembers[i].id) != i) return false;
  }
  return true;
}
static_assert(inIdOrder(), "pluginMembers follows the order of PluginMemberId");

constexpr const PluginMember& pluginMember(PluginMemberId id) {
  return pluginMembers[static_cast<std::size_t>(id)];
}

// The member a call by name means: its name (letter case aside) on the
// interface, with `args` arguments; WindowState's read or write by their
// count. Nothing for a name the interface has not; for a known name with
// another count, the entry of that name.
const PluginMember* findPluginMember(PluginFace face, std::string_view name, std::size_t args);

// The member a call of the log was: its interface, member and kind.
const PluginMember* loggedPluginMember(std::string_view object, std::string_view member,
                                       com::CallKind kind);

// The word scenarios write for the interface: plugin, tool, window, server.
std::string_view faceWord(PluginFace face);

}  // namespace kelvo::host
