/*
 * Reads a whole module file into memory and looks for the first reason not to hand it to the
 * dynamic loader, returned as text, or nothing. whyNotLoadable tests the ELF header and program
 * headers against the file's size, gathers the loadable segments into an Image, then passes the
 * dynamic segment to whyDynamicUnusable. There DynamicEntries finds addresses by tag and Image
 * turns them into file offsets. The order matters: Image copies records without measuring the file
 * again, so the segments must be compared with the file's size first.
 */
#include "platform/com/elf_image.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kelvo::com {

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using Dynamic = ElfW(Dyn);
using Symbol = ElfW(Sym);
using Relocation = ElfW(Rela);
using Address = ElfW(Addr);

// This process's own ELF header, which a module must match.
const Header& ownHeader() {
  // Read once, on the first call; concurrent first callers wait for it. When the read fails the
  // header stays zero, and its zero class then matches no ordinary module.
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

// The file in memory, with its loaded segments: what the loader maps and
// then reads through the addresses the headers give.
class Image {
 public:
  // The loads must already fit inside the data: table copies from the offset inFile gives with no
  // further test.
  Image(std::string data, std::vector<ProgramHeader> loads)
      : data_(std::move(data)), loads_(std::move(loads)) {}

  // The file offset of [address, address + size) when it lies in the part
  // of one loaded segment that comes from the file.
  std::optional<std::size_t> inFile(Address address, unsigned long long size) const {
    for (const ProgramHeader& s : loads_) {
      // The size is compared before it is subtracted, so neither difference can wrap below zero.
      // For a segment at 0x1000 with 0x200 file bytes, 16 bytes at 0x11F0 fit (0x1F0 <= 0x1F0) and
      // 17 do not (0x1F0 > 0x1EF).
      if (address >= s.p_vaddr && size <= s.p_filesz && address - s.p_vaddr <= s.p_filesz - size) {
        return static_cast<std::size_t>(s.p_offset + (address - s.p_vaddr));
      }
    }
    return std::nullopt;
  }
  // Whether [address, address + size) lies in one loaded segment's memory
  // (a writable one, with `writable`).
  bool loaded(Address address, unsigned long long size, bool writable = false) const {
    // Measured with p_memsz, so the zero-filled tail counts too: with 0x100 bytes from the file
    // and 0x300 in memory, offset 0x200 is loaded although inFile finds nothing there.
    return std::any_of(loads_.begin(), loads_.end(), [&](const ProgramHeader& s) {
      return (!writable || (s.p_flags & PF_W)) && address >= s.p_vaddr && size <= s.p_memsz &&
             address - s.p_vaddr <= s.p_memsz - size;
    });
  }
  // `count` records of T at `address`, when they all lie in the file part
  // of one loaded segment.
  template <class T>
  std::optional<std::vector<T>> table(Address address, unsigned long long count) const {
    // Bounding the count by the file's size first keeps count * sizeof(T) from wrapping and a
    // damaged count from asking for a huge vector.
    if (count > data_.size() / sizeof(T)) return std::nullopt;
    const auto at = inFile(address, count * sizeof(T));
    if (!at) return std::nullopt;
    std::vector<T> out(static_cast<std::size_t>(count));
    // Copied rather than cast, since a record's offset in the file need not be aligned for T.
    std::memcpy(out.data(), data_.data() + *at, out.size() * sizeof(T));
    return out;
  }
  const std::string& data() const { return data_; }

 private:
  std::string data_;
  std::vector<ProgramHeader> loads_;
};

// The dynamic section's entries, found by tag.
class DynamicEntries {
 public:
  explicit DynamicEntries(std::vector<Dynamic> entries) : entries_(std::move(entries)) {}
  std::optional<unsigned long long> value(long long tag) const {
    // The first entry with the tag wins. Tags that may repeat, such as DT_NEEDED, have to be read
    // through all(). Addresses come back through d_val as well, which shares a union with d_ptr.
    for (const Dynamic& d : entries_) {
      if (static_cast<long long>(d.d_tag) == tag) return d.d_un.d_val;
    }
    return std::nullopt;
  }
  const std::vector<Dynamic>& all() const { return entries_; }

 private:
  std::vector<Dynamic> entries_;
};

// How many symbols the GNU hash table covers: past the last symbol any of
// its chains reaches. Nothing when the table does not hold together.
std::optional<unsigned long long> gnuHashSymbols(const Image& image, Address table) {
  const auto head = image.table<std::uint32_t>(table, 4);
  if (!head) return std::nullopt;
  const unsigned long long buckets = (*head)[0], first = (*head)[1], bloom = (*head)[2];
  // The bloom filter follows the 16-byte head in address-sized words; the buckets come after it,
  // then the chains.
  const Address bucketsAt = table + 16 + bloom * sizeof(Address);
  const auto bucket = image.table<std::uint32_t>(bucketsAt, buckets);
  if (!bucket) return std::nullopt;
  unsigned long long last = 0;
  for (const std::uint32_t b : *bucket) last = std::max<unsigned long long>(last, b);
  if (last == 0) return first;
  if (last < first) return std::nullopt;
  // Chains run on from the highest bucket until an entry with its low bit.
  const Address chains = bucketsAt + buckets * 4;
  // Chains hold no entry for symbols below `first`, so symbol i is at index i - first. With first
  // 5 and highest bucket 9 the walk starts at index 4; if the entry of symbol 10 is the first with
  // its low bit set, the count is 11. A chain without an end stops the walk when it leaves the
  // segment's file part.
  for (unsigned long long i = last;; ++i) {
    const auto entry = image.table<std::uint32_t>(chains + (i - first) * 4, 1);
    if (!entry) return std::nullopt;
    if ((*entry)[0] & 1) return i + 1;
  }
}

// The relocation types whose addend is an address in the module itself.
bool relativeType(unsigned type, unsigned machine) {
  // An IRELATIVE addend is the address of a resolver function in the module, so it is bounded like
  // a RELATIVE one.
  switch (machine) {
    case EM_X86_64:
      return type == R_X86_64_RELATIVE || type == R_X86_64_IRELATIVE;
    case EM_AARCH64:
      return type == R_AARCH64_RELATIVE || type == R_AARCH64_IRELATIVE;
    default:
      return false;
  }
}

// What the loader reads through the dynamic section: every table inside
// what is loaded, every name inside the string table, every symbol and
// relocation aimed inside the module.
std::optional<std::string> whyDynamicUnusable(const Image& image, const ProgramHeader& dynamic,
                                              unsigned machine, Address imageEnd) {
  if (!image.loaded(dynamic.p_vaddr, dynamic.p_memsz)) {
    return "the dynamic section is outside every loaded segment";
  }
  const auto raw = image.table<Dynamic>(dynamic.p_vaddr, dynamic.p_filesz / sizeof(Dynamic));
  if (!raw) return "the dynamic section is outside the file";
  // Entries after the first DT_NULL are dropped, as the loader stops there. Without one it would
  // read on past the section.
  const auto end =
      std::find_if(raw->begin(), raw->end(), [](const Dynamic& d) { return d.d_tag == DT_NULL; });
  if (end == raw->end()) return "the dynamic section has no end";
  const DynamicEntries entries(std::vector<Dynamic>(raw->begin(), end));

  const auto strings = entries.value(DT_STRTAB);
  const auto stringsSize = entries.value(DT_STRSZ);
  if (!strings || !stringsSize) return "the dynamic section names no string table";
  const auto text = image.table<char>(*strings, *stringsSize);
  // The closing null means that a name starting anywhere inside the table also ends inside it, so
  // the tests of names below need only compare their offsets.
  if (!text || text->empty() || text->back() != '\0') {
    return "the string table is outside what is loaded";
  }
  for (const Dynamic& d : entries.all()) {
    const bool name = d.d_tag == DT_NEEDED || d.d_tag == DT_SONAME || d.d_tag == DT_RPATH ||
                      d.d_tag == DT_RUNPATH;
    if (name && d.d_un.d_val >= *stringsSize) return "a name is outside the string table";
  }
  // An absent size passes as the expected one. A different size would make every record after the
  // first be read from the wrong place.
  if (entries.value(DT_SYMENT).value_or(sizeof(Symbol)) != sizeof(Symbol) ||
      entries.value(DT_RELAENT).value_or(sizeof(Relocation)) != sizeof(Relocation)) {
    return "its symbols or relocations have an unknown size";
  }

  // Tables the loader walks, with their sizes where the section gives them.
  const struct {
    long long tag;
    long long sizeTag;  // 0: the table's size is not given
    const char* what;
  } tables[] = {
      {DT_SYMTAB, 0, "the symbol table"},
      {DT_GNU_HASH, 0, "the hash table"},
      {DT_HASH, 0, "the hash table"},
      {DT_VERSYM, 0, "the version table"},
      {DT_VERNEED, 0, "the version table"},
      {DT_VERDEF, 0, "the version table"},
      {DT_RELA, DT_RELASZ, "the relocations"},
      {DT_JMPREL, DT_PLTRELSZ, "the relocations"},
      {DT_INIT_ARRAY, DT_INIT_ARRAYSZ, "the initialisers"},
      {DT_FINI_ARRAY, DT_FINI_ARRAYSZ, "the finalisers"},
      {DT_INIT, 0, "the initialiser"},
      {DT_FINI, 0, "the finaliser"},
  };
  for (const auto& t : tables) {
    const auto at = entries.value(t.tag);
    if (!at) continue;
    // Where no size is given only the first byte is tested here; the hash, symbol and version
    // tables are measured in full further down, once the symbol count is known.
    const unsigned long long size = t.sizeTag ? entries.value(t.sizeTag).value_or(0) : 1;
    // A table with a size must also come from the file, because its contents are read, not just
    // its address.
    if (!image.loaded(*at, std::max(size, 1ULL)) || (t.sizeTag && !image.inFile(*at, size))) {
      return std::string(t.what) + " is outside what is loaded";
    }
  }

  std::optional<unsigned long long> symbolCount;
  // The dynamic section gives no symbol count, so it is derived from a hash table, the GNU one
  // first. With neither table the count stays empty and the tests that need it are skipped.
  if (const auto gnu = entries.value(DT_GNU_HASH)) {
    symbolCount = gnuHashSymbols(image, *gnu);
    if (!symbolCount) return "the hash table does not hold together";
  } else if (const auto hash = entries.value(DT_HASH)) {
    const auto head = image.table<std::uint32_t>(*hash, 2);
    // The head holds the bucket and chain counts, and there is one chain entry per symbol: 3
    // buckets and 10 chains make 15 words and 10 symbols. 2ULL makes the sum 64 bits wide, so two
    // large counts cannot wrap.
    if (!head || !image.table<std::uint32_t>(*hash, 2ULL + (*head)[0] + (*head)[1])) {
      return "the hash table does not hold together";
    }
    symbolCount = (*head)[1];
  }
  if (symbolCount) {
    const auto symtab = entries.value(DT_SYMTAB);
    const auto symbols = symtab ? image.table<Symbol>(*symtab, *symbolCount) : std::nullopt;
    if (!symbols) return "the symbol table is outside what is loaded";
    for (const Symbol& s : *symbols) {
      if (s.st_name >= *stringsSize) return "a symbol's name is outside the string table";
      const unsigned type = ELF64_ST_TYPE(s.st_info);
      // Only symbols defined here have an address to test: undefined ones live elsewhere, absolute
      // ones are plain values, and a thread-local one holds an offset into the TLS block.
      const bool here = s.st_shndx != SHN_UNDEF && s.st_shndx != SHN_ABS && type != STT_TLS;
      if (here && (type == STT_FUNC || type == STT_OBJECT) && !image.loaded(s.st_value, 1)) {
        return "a symbol is outside what is loaded";
      }
    }
    if (const auto versym = entries.value(DT_VERSYM)) {
      // The version table runs parallel to the symbol table, one 16-bit entry for each symbol.
      if (!image.table<std::uint16_t>(*versym, *symbolCount)) {
        return "the version table is outside what is loaded";
      }
    }
  }

  // Without text relocations the loader writes only to writable segments.
  const bool textRelocations =
      entries.value(DT_TEXTREL) || (entries.value(DT_FLAGS).value_or(0) & DF_TEXTREL);
  for (const auto& [at, size] :
       {std::pair{DT_RELA, DT_RELASZ}, std::pair{DT_JMPREL, DT_PLTRELSZ}}) {
    const auto address = entries.value(at);
    if (!address) continue;
    // A missing size counts as no relocations; 240 bytes of 24-byte records are 10.
    const auto relocations =
        image.table<Relocation>(*address, entries.value(size).value_or(0) / sizeof(Relocation));
    if (!relocations) return "the relocations are outside what is loaded";
    // The loader takes the first DT_RELACOUNT for relative ones unseen (and
    // ends the process when one is not).
    const unsigned long long relative = at == DT_RELA ? entries.value(DT_RELACOUNT).value_or(0) : 0;
    if (relative > relocations->size()) return "more relative relocations than relocations";
    for (unsigned long long i = 0; i < relative; ++i) {
      if (!relativeType(static_cast<unsigned>(ELF64_R_TYPE((*relocations)[i].r_info)), machine)) {
        return "a relocation counted as relative is not";
      }
    }
    for (const Relocation& r : *relocations) {
      const unsigned type = ELF64_R_TYPE(r.r_info);
      // Type 0 is the no-op relocation on both machines known here, so its other fields do not
      // matter.
      if (type == 0) continue;
      // The whole address-sized word must fit: with 8-byte addresses, a target 4 bytes before the
      // segment's end is refused.
      if (!image.loaded(r.r_offset, sizeof(Address), !textRelocations)) {
        return "a relocation is aimed outside what is loaded";
      }
      if (symbolCount && ELF64_R_SYM(r.r_info) >= *symbolCount) {
        return "a relocation names a symbol past the symbol table";
      }
      // The unsigned cast lets one comparison refuse negative addends too, as they become huge.
      // With an image end of 0x5000, 0x5000 itself passes, while 0x5001 and -8 do not.
      if (relativeType(type, machine) &&
          static_cast<unsigned long long>(r.r_addend) > static_cast<unsigned long long>(imageEnd)) {
        return "a relocation points outside the module";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> whyNotLoadable(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot be read";
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return "cannot be read";
  const auto size = static_cast<unsigned long long>(data.size());
  Header header{};
  if (size < sizeof header) return "the file is too short for an ELF header";
  std::memcpy(&header, data.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "no ELF header";
  const Header& own = ownHeader();
  // Class and byte order come first, since the layout and meaning of the later header fields
  // depend on them.
  if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
      header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine) {
    return "built for another kind of machine";
  }
  if (header.e_type != ET_DYN) return "not a shared object";
  // The headers are copied below as an array of ProgramHeader, which is right only for this entry
  // size.
  if (header.e_phentsize != sizeof(ProgramHeader)) return "program headers of an unknown size";
  const unsigned long long tableEnd =
      static_cast<unsigned long long>(header.e_phoff) +
      static_cast<unsigned long long>(header.e_phnum) * sizeof(ProgramHeader);
  // e_phoff is also tested alone, because an offset near the top of the range could wrap tableEnd
  // to a small number. Normally, 11 headers of 56 bytes at offset 64 end at byte 680.
  if (header.e_phoff > size || tableEnd > size) {
    return "the file is cut short: its program headers end at byte " + bytes(tableEnd) + " of " +
           bytes(size);
  }
  std::vector<ProgramHeader> segments(header.e_phnum);
  std::memcpy(segments.data(), data.data() + header.e_phoff,
              segments.size() * sizeof(ProgramHeader));
  std::vector<ProgramHeader> loads;
  Address imageEnd = 0;
  for (unsigned i = 0; i < segments.size(); ++i) {
    const ProgramHeader& segment = segments[i];
    const unsigned long long end = static_cast<unsigned long long>(segment.p_offset) +
                                   static_cast<unsigned long long>(segment.p_filesz);
    // Only these types must have their bytes in the file; others, such as PT_GNU_STACK, are not
    // measured.
    const bool read = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC ||
                      segment.p_type == PT_TLS || segment.p_type == PT_GNU_RELRO ||
                      segment.p_type == PT_GNU_EH_FRAME || segment.p_type == PT_NOTE;
    if (read && (segment.p_offset > size || end > size)) {
      return "the file is cut short: segment " + std::to_string(i) + " ends at byte " + bytes(end) +
             " of " + bytes(size);
    }
    if (segment.p_type != PT_LOAD) continue;
    if (segment.p_filesz > segment.p_memsz) {
      return "segment " + std::to_string(i) + " takes more from the file than it loads";
    }
    // A wrapped end would come out below the start and make imageEnd too small for the relocation
    // tests.
    if (segment.p_vaddr + segment.p_memsz < segment.p_vaddr) {
      return "segment " + std::to_string(i) + " ends past the address space";
    }
    imageEnd = std::max<Address>(imageEnd, segment.p_vaddr + segment.p_memsz);
    loads.push_back(segment);
  }
  if (loads.empty()) return "no segment to load";
  // Data and loads are moved away here, so later code uses the image, and `size` was taken
  // beforehand. `segments` stays whole for the second pass.
  const Image image(std::move(data), std::move(loads));
  // A second pass, because a segment may lie in a load listed after it, and the dynamic checks
  // need the final imageEnd.
  for (unsigned i = 0; i < segments.size(); ++i) {
    const ProgramHeader& segment = segments[i];
    // The zero-initialised part of thread-local storage takes no room in the loaded image, so only
    // the file part of PT_TLS is tested, and at least one byte.
    const bool inside =
        segment.p_type == PT_TLS
            ? image.loaded(segment.p_vaddr, std::max<unsigned long long>(segment.p_filesz, 1))
            : image.loaded(segment.p_vaddr, segment.p_memsz);
    if ((segment.p_type == PT_GNU_RELRO || segment.p_type == PT_TLS ||
         segment.p_type == PT_GNU_EH_FRAME) &&
        !inside) {
      return "segment " + std::to_string(i) + " is outside every loaded segment";
    }
    if (segment.p_type == PT_DYNAMIC) {
      if (auto why = whyDynamicUnusable(image, segment, header.e_machine, imageEnd)) return why;
    }
  }
  return std::nullopt;
}

}  // namespace kelvo::com
