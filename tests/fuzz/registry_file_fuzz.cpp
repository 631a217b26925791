// The registry file: the input as a file's content, opened; then saved and
// opened again, which must give the same entries. The input's lines are also
// taken in pairs as a key and its value: the pairs that set() takes must come
// back from a save and an open as they were set.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "tests/fuzz/check.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
// Keys ignore letter case, as the registry's do.
using Entries = std::map<std::string, std::string, kelvo::com::KeyLess>;
using kelvo::fuzz::require;

// A folder of this process's own for the files, removed at its end.
const kelvo::testing::TempDir& folder() {
  static const kelvo::testing::TempDir f("kelvo-fuzz-registry");
  return f;
}

Entries entriesOf(const kelvo::com::Registry& r) {
  Entries out;
  for (const std::string& key : r.keysUnder("")) out[key] = *r.value(key);
  return out;
}

Entries reopened(const std::string& file) {
  kelvo::com::Registry r;
  r.open(file);
  return entriesOf(r);
}

void checkFileRoundTrip(std::string_view content) {
  const std::string file = folder().file("opened");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
  kelvo::com::Registry r;
  try {
    r.open(file);
  } catch (const kelvo::com::Error& e) {
    require(std::string_view(e.description()).starts_with(file + ": line "),
            "a malformed registry file is refused without its file and line", e.description());
    return;
  }
  const Entries opened = entriesOf(r);
  r.save();
  require(reopened(file) == opened, "an opened registry saved and opened again differs", content);
}

void checkSetRoundTrip(const std::string_view input) {
  std::string_view content = input;
  const std::string file = folder().file("set");
  fs::remove(file);
  kelvo::com::Registry r;
  r.open(file);
  Entries set;
  while (!content.empty()) {
    const std::size_t keyEnd = content.find('\n');
    const std::string key(content.substr(0, keyEnd));
    content.remove_prefix(keyEnd == std::string_view::npos ? content.size() : keyEnd + 1);
    const std::size_t valueEnd = content.find('\n');
    const std::string value(content.substr(0, valueEnd));
    content.remove_prefix(valueEnd == std::string_view::npos ? content.size() : valueEnd + 1);
    try {
      r.set(key, value);
      set[key] = value;
    } catch (const kelvo::com::Error& e) {
      require(e.code() == kelvo::com::codes::invalidCall, "set() refused a key with another error",
              key);
    }
  }
  r.save();
  require(reopened(file) == set, "entries set, saved and opened again differ", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  checkFileRoundTrip(content);
  checkSetRoundTrip(content);
  return 0;
}
