/*
 * Answers Translate by passing the text on to the free function translate.
 */
#include "host/named_objects.h"

#include "host/translations.h"

namespace kelvo::host {

std::string Translations::Translate(const std::string& text) const {
  return translate(text);
}

}  // namespace kelvo::host
