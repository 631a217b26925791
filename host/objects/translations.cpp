/*
 * Looks a text up in a fixed table that is built on the first call and shared by later ones.
 */
#include "host/objects/translations.h"

#include <map>

namespace kelvo::host {

std::string translate(const std::string& text) {
  static const std::map<std::string, std::string> dictionary{
      {"Activate Function", "Activate Function"},
      {"List Select", "List Select"},
      {"Change Value", "Change Value"},
      {"an", "on"},
      {"aus", "off"},
      {"n\u00e4chster", "next"},
      {"vorheriger", "previous"},
      {"1. Wert", "1st value"},
      {"2. Wert", "2nd value"},
      {"3. Wert", "3rd value"},
      {"Setzen", "Set"},
      {"Flashen", "Flash"},
      {"Buttonname", "Button name"},
      {"Befehl", "Command"},
  };
  // The match is exact, letter case included: "an" gives "on", while "An" comes back as "An".
  const auto it = dictionary.find(text);
  return it == dictionary.end() ? text : it->second;
}

}  // namespace kelvo::host
