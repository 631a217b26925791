#pragma once

// Reading a file that outside input names: only a regular file is opened
// for reading (a FIFO would block, a device such as /dev/zero never end, a
// folder fail half way), and only up to a size the caller sets.

#include <cstddef>
#include <string>

#include "platform/com/export.h"

namespace kelvo::com {

// The whole file. Fails with an error whose description is the path, then
// what is wrong: "cannot be read: REASON" (fileNotFound for a missing file,
// else the general failure), "is not a file", or "larger than N MiB, too
// large for WHAT" (`limit` is a whole number of MiB, `what` names the kind of
// file, e.g. "a rig file").
KELVO_COM_API std::string readRegularFile(const std::string& path, std::size_t limit,
                                          const std::string& what);

}  // namespace kelvo::com
