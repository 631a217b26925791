#include "platform/com/elf_image.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>

namespace kelvo::com {

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// This process's own ELF header, which a module must match.
const Header& ownHeader() {
  static const Header header = [] {
    Header h{};
    std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&h), sizeof h);
    return h;
  }();
  return header;
}

std::string bytes(unsigned long long n) {
  return std::to_string(n);
}

}  // namespace

std::optional<std::string> whyNotLoadable(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return "cannot be read";
  const auto size = static_cast<unsigned long long>(file.tellg());
  file.seekg(0);
  Header header{};
  if (size < sizeof header || !file.read(reinterpret_cast<char*>(&header), sizeof header)) {
    return "the file is too short for an ELF header";
  }
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "no ELF header";
  const Header& own = ownHeader();
  if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
      header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine) {
    return "built for another kind of machine";
  }
  if (header.e_type != ET_DYN) return "not a shared object";
  if (header.e_phentsize != sizeof(ProgramHeader)) return "program headers of an unknown size";
  const unsigned long long tableEnd =
      static_cast<unsigned long long>(header.e_phoff) +
      static_cast<unsigned long long>(header.e_phnum) * sizeof(ProgramHeader);
  if (header.e_phoff > size || tableEnd > size) {
    return "the file is cut short: its program headers end at byte " + bytes(tableEnd) + " of " +
           bytes(size);
  }
  file.seekg(static_cast<std::streamoff>(header.e_phoff));
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    ProgramHeader segment{};
    if (!file.read(reinterpret_cast<char*>(&segment), sizeof segment)) return "cannot be read";
    if (segment.p_type != PT_LOAD) continue;
    const unsigned long long end = static_cast<unsigned long long>(segment.p_offset) +
                                   static_cast<unsigned long long>(segment.p_filesz);
    if (segment.p_offset > size || end > size) {
      return "the file is cut short: segment " + std::to_string(i) + " ends at byte " + bytes(end) +
             " of " + bytes(size);
    }
  }
  return std::nullopt;
}

}  // namespace kelvo::com
