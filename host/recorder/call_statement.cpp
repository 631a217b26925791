#include "host/recorder/call_statement.h"

#include "host/scenario_runner/lexer.h"

namespace kelvo::recorder {

namespace {

// The statement's first word for the interface the call went through.
std::string faceOf(std::string_view object) {
  if (object == "IKelvoPlugin" || object == "IKelvoModule" || object == "_clsKelvoPlugIn") {
    return "plugin";
  }
  if (object == "IKelvoTool") return "tool";
  if (object == "IExternalWindow") return "window";
  if (object == "ICommandServer") return "server";
  return {};
}

// The members whose statement carries their arguments; every other one is
// written bare (Init, for one, takes the host's title, file and helper of
// the replay's own host).
bool takesArguments(std::string_view member) {
  for (const char* m :
       {"MessageHandle", "ViewMode", "WindowState", "GetSecondOptions", "ExecuteCommand"}) {
    if (member == m) return true;
  }
  return false;
}

// Numbers and texts as the statement writes them; other kinds (the stream
// object ExecuteCommand takes) are the replay host's own. Appended in
// place: g++ 12 at -O2 takes " " + (a temporary string) for a copy beyond
// any object's size (a known false positive of -Wstringop-overflow).
void addArguments(std::string& statement, std::span<const com::Variant> args) {
  for (const com::Variant& arg : args) {
    const com::Variant& v = arg.deref();
    switch (v.kind()) {
      case com::Variant::Kind::Str:
        statement.append(" ").append(scenario::quotedText(v.toText()));
        break;
      case com::Variant::Kind::Object:
      case com::Variant::Kind::Empty:
      case com::Variant::Kind::Missing:
      case com::Variant::Kind::Null:
        break;
      default:
        statement.append(" ").append(v.toText());
        break;
    }
  }
}

}  // namespace

std::string callStatement(std::string_view object, std::string_view member, com::CallKind kind,
                          std::span<const com::Variant> args) {
  const std::string face = faceOf(object);
  if (face.empty()) return {};
  // The default name is read through the class's own interface.
  if (object == "_clsKelvoPlugIn" && member == "PluginName") return "plugin DefaultPluginName";
  std::string statement = face;
  statement.append(" ").append(member);
  if (kind != com::CallKind::PropertyGet && takesArguments(member)) addArguments(statement, args);
  return statement;
}

}  // namespace kelvo::recorder
