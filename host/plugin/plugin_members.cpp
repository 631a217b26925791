/*
 * Scans the constant table pluginMembers from its start, by call name or by logged name. The
 * pointers returned point into that table, so the caller owns nothing; null means no match.
 */
#include "host/plugin/plugin_members.h"

#include "platform/com/dispatch.h"

namespace kelvo::host {

const PluginMember* findPluginMember(PluginFace face, std::string_view name, std::size_t args) {
  const PluginMember* named = nullptr;
  for (const PluginMember& m : pluginMembers) {
    if (m.face != face || !com::equalsIgnoreCase(m.name, name)) continue;
    // WindowState with 1 argument passes the reading entry and returns the writing one; with 2 it
    // gets the reading one, kept first.
    if (m.args.size() == args) return &m;
    if (!named) named = &m;
  }
  return named;
}

const PluginMember* loggedPluginMember(std::string_view object, std::string_view member,
                                       com::CallKind kind) {
  for (const PluginMember& m : pluginMembers) {
    if (m.object == object && m.logged == member && m.kind == kind) return &m;
  }
  return nullptr;
}

std::string_view faceWord(PluginFace face) {
  switch (face) {
    case PluginFace::Plugin:
      return "plugin";
    case PluginFace::Tool:
      return "tool";
    case PluginFace::Window:
      return "window";
    case PluginFace::Server:
      return "server";
  }
  return "plugin";
}

}  // namespace kelvo::host
