#pragma once

// A message code as the window writes it: the code and the words of the
// shared table ("9 Beat detected"), the bare number for a code the
// interface does not name.

#include <QString>
#include <cstdint>

namespace kelvo::host::window {

QString codeAndName(std::int32_t code);

}  // namespace kelvo::host::window
