// Reads a loaded module's identity record from its notes as they are mapped
// in memory: the module is found among the process's loaded objects by its
// file, and its PT_NOTE segments are walked for the record.

#include <link.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "module/module_identity.h"
#include "platform/com/error.h"

namespace kelvo {

namespace {

// Passed through dl_iterate_phdr's untyped pointer: file goes in, the other two come out. They are
// kept apart so that the reader can tell a module that is not loaded from one without a record.
// The descriptor views the module's mapped memory and is good only while the module stays loaded.
struct Search {
  std::filesystem::path file;
  bool loaded = false;
  std::optional<std::string_view> descriptor;
};

// Rounds up to a multiple: alignUp(6, 4) is 9 / 4 * 4 = 8, while 8 stays 8.
std::size_t alignUp(std::size_t n, std::size_t alignment) {
  return (n + alignment - 1) / alignment * alignment;
}

// The descriptor of the identity note among the notes of one segment.
std::optional<std::string_view> findRecord(const char* notes, std::size_t size,
                                           std::size_t alignment) {
  std::size_t at = 0;
  // The subtraction is unsigned but cannot wrap, because `at` only moves to an end already found
  // to be within size.
  while (size - at >= sizeof(ElfW(Nhdr))) {
    ElfW(Nhdr) header;
    // Copied out because the bytes need not be aligned for the header type.
    std::memcpy(&header, notes + at, sizeof header);
    const std::size_t owner = at + sizeof header;
    // With alignment 4, a note at 0 has its owner at 12; the 6 bytes of "Kelvo" and its NUL take
    // 8, so the descriptor starts at 20.
    const std::size_t descriptor = owner + alignUp(header.n_namesz, alignment);
    const std::size_t end = descriptor + alignUp(header.n_descsz, alignment);
    if (end > size) break;
    if (header.n_type == identityNoteType && header.n_namesz == sizeof identityNoteOwner &&
        std::memcmp(notes + owner, identityNoteOwner, sizeof identityNoteOwner) == 0) {
      return std::string_view(notes + descriptor, header.n_descsz);
    }
    at = end;
  }
  return std::nullopt;
}

// Called for each loaded object in turn: 0 goes on to the next, and 1 ends the walk at the wanted
// module, whether or not it has a record.
int visit(dl_phdr_info* info, std::size_t, void* data) {
  auto& search = *static_cast<Search*>(data);
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  std::error_code ignored;
  // Compares the files themselves, so a symbolic link or relative path matches too. An object
  // without a file on disk sets the error code and counts as no match instead of throwing.
  if (!std::filesystem::equivalent(info->dlpi_name, search.file, ignored)) return 0;
  search.loaded = true;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum && !search.descriptor; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* notes = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
    search.descriptor = findRecord(notes, segment.p_memsz, segment.p_align == 8 ? 8 : 4);
  }
  return 1;
}

// Names and values in turn, each ending in NUL.
std::map<std::string, std::string> entriesOf(std::string_view block, const std::string& file) {
  std::map<std::string, std::string> entries;
  std::size_t at = 0;
  while (at < block.size()) {
    const std::size_t nameEnd = block.find('\0', at);
    const std::size_t valueEnd =
        nameEnd == std::string_view::npos ? nameEnd : block.find('\0', nameEnd + 1);
    // The first test catches a missing NUL after either text, the second an empty name; an empty
    // value is allowed.
    if (valueEnd == std::string_view::npos || nameEnd == at) {
      throw com::Error(com::codes::fail, file + ": the identity record is malformed");
    }
    // emplace keeps the first value when a name comes twice.
    entries.emplace(block.substr(at, nameEnd - at),
                    block.substr(nameEnd + 1, valueEnd - nameEnd - 1));
    at = valueEnd + 1;
  }
  return entries;
}

}  // namespace

std::map<std::string, std::string> readModuleIdentity(const std::string& modulePath) {
  Search search;
  search.file = modulePath;
  // Tested first, since a missing file would otherwise be reported as a module that is not loaded.
  if (!std::filesystem::exists(search.file)) {
    throw com::Error(com::codes::fileNotFound, modulePath + ": file not found");
  }
  dl_iterate_phdr(visit, &search);
  if (!search.loaded) {
    throw com::Error(com::codes::moduleLoad, modulePath + ": the module is not loaded");
  }
  if (!search.descriptor) {
    throw com::Error(com::codes::fail, modulePath + ": the module has no identity record");
  }
  return entriesOf(*search.descriptor, modulePath);
}

}  // namespace kelvo
