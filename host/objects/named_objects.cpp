/*
 * Answers Translate by passing the text on to the free function translate.
 */
#include "host/objects/named_objects.h"

#include "host/objects/translations.h"

namespace kelvo::host {

std::string Translations::Translate(const std::string& text) const {
  return translate(text);
}

}  // namespace kelvo::host
