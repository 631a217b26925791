#pragma once

// Whether two paths name one file: the same text, or one file reached
// through other spellings or symbolic links. Paths of files that are not
// there are the same only as the same text.

#include <string>

#include "platform/com/export.h"

namespace kelvo::com {

KELVO_COM_API bool sameFile(const std::string& a, const std::string& b);

}  // namespace kelvo::com
