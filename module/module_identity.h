#pragma once

// The module's identity record, which stands in for a version resource: an
// ELF note that the linker places in the module's PT_NOTE segment, so it is
// mapped with the module and `readelf -n` shows it. The note's owner is
// "Kelvo" and its type identityNoteType; its descriptor is a block of
// NUL-terminated texts, names and values taking turns:
//
//   ProductName\0KelvoTest\0InternalName\0KelvoTest\0...
//
// The record is defined in the module's own source, so only KelvoTest.so
// carries it; the tests and the static library do not.

#include <cstdint>
#include <map>
#include <string>

namespace kelvo {

inline constexpr char identityNoteOwner[] = "Kelvo";
inline constexpr std::uint32_t identityNoteType = 1;

// The entries of the identity record of the loaded module whose file is
// `modulePath`, by name. Fails when that file is not loaded in this process
// or carries no well-formed record.
std::map<std::string, std::string> readModuleIdentity(const std::string& modulePath);

}  // namespace kelvo
