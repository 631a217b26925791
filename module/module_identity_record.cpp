// The module's identity record (see module_identity.h). Built into
// KelvoTest.so alone.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "module/module_identity.h"

namespace kelvo {

namespace {

struct Entry {
  std::string_view name;
  std::string_view value;
};

// The last entry's value is empty, as a self-registering module's is.
constexpr Entry identity[] = {
    {"ProductName", "KelvoTest"},     {"InternalName", "KelvoTest"},
    {"FileVersion", "1.00"},          {"ProductVersion", "1.00"},
    {"FileVersionNumber", "1.0.0.0"}, {"ProductVersionNumber", "1.0.0.0"},
    {"Language", "German"},           {"OLESelfRegister", ""},
};

constexpr std::size_t entriesSize() {
  std::size_t size = 0;
  for (const Entry& e : identity) size += e.name.size() + 1 + e.value.size() + 1;
  return size;
}

constexpr std::size_t padded(std::size_t size) {
  return (size + 3) / 4 * 4;
}

// An ELF note: its header, then owner and descriptor, each padded to 4 bytes.
struct IdentityNote {
  std::uint32_t ownerSize;
  std::uint32_t descriptorSize;
  std::uint32_t type;
  char owner[padded(sizeof identityNoteOwner)];
  char descriptor[padded(entriesSize())];
};

constexpr IdentityNote makeNote() {
  IdentityNote note{};
  note.ownerSize = sizeof identityNoteOwner;
  note.descriptorSize = entriesSize();
  note.type = identityNoteType;
  for (std::size_t i = 0; i < sizeof identityNoteOwner; ++i) note.owner[i] = identityNoteOwner[i];
  std::size_t at = 0;
  for (const Entry& e : identity) {
    for (char c : e.name) note.descriptor[at++] = c;
    note.descriptor[at++] = '\0';
    for (char c : e.value) note.descriptor[at++] = c;
    note.descriptor[at++] = '\0';
  }
  return note;
}

// A section whose name begins with ".note" is a note section, and the
// linker gathers those into the module's PT_NOTE segment.
[[gnu::section(".note.kelvo.identity"), gnu::used,
  gnu::aligned(4)]] constexpr IdentityNote identityRecord = makeNote();

}  // namespace

}  // namespace kelvo
