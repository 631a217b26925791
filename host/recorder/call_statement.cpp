#include "host/recorder/call_statement.h"

#include "host/plugin/plugin_members.h"
#include "host/scenario_runner/lexer.h"

namespace kelvo::recorder {

std::string callStatement(std::string_view object, std::string_view member, com::CallKind kind,
                          std::span<const com::Variant> args) {
  const host::PluginMember* m = host::loggedPluginMember(object, member, kind);
  if (!m) return {};
  std::string statement = std::string(host::faceWord(m->face)) + " " + std::string(m->name);
  // The arguments a call by name takes lead the call's own; what follows
  // them (Init's title, file and helper, ExecuteCommand's stream) is the
  // replay host's own.
  for (std::size_t i = 0; i < m->args.size() && i < args.size(); ++i) {
    const com::Variant& v = args[i].deref();
    // Appended in place: g++ 12 at -O2 takes " " + (a temporary string) for
    // a copy beyond any object's size (a known false positive of
    // -Wstringop-overflow).
    statement.append(" ").append(m->args[i] == 't' ? scenario::quotedText(v.toText()) : v.toText());
  }
  return statement;
}

}  // namespace kelvo::recorder
