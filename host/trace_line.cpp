#include "host/trace_line.h"

#include "host/text/terminal_text.h"

namespace kelvo::host {

std::string traceLine(const com::CallRecord& call) {
  std::string text = visibleText(call.object) + "." + visibleText(call.member) + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const com::ArgRecord& a = call.args[i];
    if (i) text += ", ";
    if (a.byRef) text += '&';
    text += com::Variant::kindName(a.kind);
    const std::string value = a.value();
    if (a.kind == com::Variant::Kind::Str) {
      text += " \"" + shortVisibleText(value) + "\"";
    } else if (!value.empty()) {
      text += " " + shortVisibleText(value);
    }
  }
  text += ")";
  const std::string result =
      call.outcome == com::CallRecord::Outcome::Returned ? call.result.text() : std::string();
  if (!result.empty()) {
    text += " -> " + shortVisibleText(result);
  } else if (call.outcome == com::CallRecord::Outcome::Failed) {
    text += " !! " + shortVisibleText(call.error);
  }
  return text;
}

}  // namespace kelvo::host
