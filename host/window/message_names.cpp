/*
 * Formats a message code for display by looking it up in the shared table.
 */
#include "host/window/message_names.h"

#include "core/host_api/message_codes.h"

namespace kelvo::host::window {

QString codeAndName(std::int32_t code) {
  const msg::MessageCode* entry = msg::findMessageCode(code);
  if (!entry) return QString::number(code);
  // The words are passed with their length, so they need no terminating zero.
  return QString("%1 %2").arg(code).arg(
      QString::fromUtf8(entry->words.data(), static_cast<qsizetype>(entry->words.size())));
}

}  // namespace kelvo::host::window
