#pragma once

// Whether a file is a complete shared object for this machine, read before
// the dynamic loader maps it: the loader trusts a file's headers, and a
// module cut short (a copy that stopped half way) would be mapped past its
// end and kill the process with SIGBUS when the loader touches that part;
// a table or a relocation aimed outside what is loaded kills it with
// SIGSEGV. The checks are those that are cheap to make from the headers;
// a changed symbol value or relocation addend that still points inside the
// module is not seen.

#include <optional>
#include <string>

#include "platform/com/export.h"

namespace kelvo::com {

// Why the file is not a loadable shared object for this process ("the
// file is cut short: segment 2 ends at byte 81920 of 20000", ...), or
// nothing when its ELF header, program headers and every loadable segment
// are inside the file, what its dynamic section leads to is inside what is
// loaded, and it is a shared object of this process's class, byte order and
// machine.
KELVO_COM_API std::optional<std::string> whyNotLoadable(const std::string& path);

}  // namespace kelvo::com
