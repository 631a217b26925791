#pragma once

// Writing an output file whole or not at all: the new text goes into a
// temporary file beside it, every write and the sync checked, and only
// then takes the file's name, so a full disk or any other write error
// leaves the old file as it was and no temporary behind.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/com/export.h"

namespace kelvo::com {

// An output file that could not be written; what() names the file and
// the system's reason ("FILE: cannot be written: No space left on device").
class KELVO_COM_API WriteFailure : public std::runtime_error {
 public:
  WriteFailure(const std::string& file, int error);
  int error() const noexcept { return error_; }

 private:
  int error_;
};

// Makes `file` (a path as the bytes the system takes) hold exactly `data`.
// The temporary is made new in the file's folder with the permissions a new
// file gets (0666 less the umask); a symbolic link at `file` is replaced
// itself, its target untouched. Fails with WriteFailure.
KELVO_COM_API void writeWholeFile(const std::string& file, std::string_view data);

}  // namespace kelvo::com
