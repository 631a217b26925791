#include "host/trace_line.h"

#include "host/text/terminal_text.h"

namespace kelvo::host {

// Texts are appended in place: g++ 12 at -O3 takes " " + (a temporary
// string) for a copy beyond any object's size (a known false positive of
// -Wrestrict and -Wstringop-overflow).
std::string traceLine(const com::CallRecord& call) {
  // Appended piece by piece: GCC 12 takes "literal" + string for an
  // overlapping copy (-Wrestrict).
  std::string text = visibleText(call.object);
  text.append(".").append(visibleText(call.member)).append("(");
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const com::ArgRecord& a = call.args[i];
    if (i) text += ", ";
    if (a.byRef) text += '&';
    text += com::Variant::kindName(a.kind);
    const std::string value = a.value();
    if (a.kind == com::Variant::Kind::Str) {
      text.append(" \"").append(shortVisibleText(value)).append("\"");
    } else if (!value.empty()) {
      text.append(" ").append(shortVisibleText(value));
    }
  }
  text += ")";
  const std::string result =
      call.outcome == com::CallRecord::Outcome::Returned ? call.result.text() : std::string();
  if (!result.empty()) {
    text.append(" -> ").append(shortVisibleText(result));
  } else if (call.outcome == com::CallRecord::Outcome::Failed) {
    text.append(" !! ").append(shortVisibleText(call.error));
  }
  return text;
}

}  // namespace kelvo::host
