#pragma once

// The host's dictionary: the caption it shows for each text a plug-in hands
// its translator. The host speaks English; the German texts of the command
// system are translated, English ones kept. A text the dictionary does not
// hold comes back unchanged.

#include <string>

namespace kelvo::host {

std::string translate(const std::string& text);

}  // namespace kelvo::host
