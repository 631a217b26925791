/*
 * Adds the run-time side of identifiers: tryParse turns parse's std::invalid_argument into an
 * empty result, and toString writes the braced form that parse reads back.
 */
#include "platform/com/guid.h"

#include <cstdio>

namespace kelvo::com {

std::optional<Guid> Guid::tryParse(std::string_view text) {
  try {
    return parse(text);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::string Guid::toString(Case letterCase) const {
  // 38 characters and the terminating null.
  char buf[39];
  const char* format = letterCase == Case::Upper
                           ? "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}"
                           : "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}";
  std::snprintf(buf, sizeof buf, format, data1, data2, data3, data4[0], data4[1], data4[2],
                data4[3], data4[4], data4[5], data4[6], data4[7]);
  return buf;
}

}  // namespace kelvo::com
