// The module's self-registration into the process's registry, kept in a
// file of a temporary folder that already holds entries of others.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/plugin_ids.h"
#include "platform/com/registry.h"
#include "tests/core/loaded_module.h"
#include "tests/support/temp_dir.h"

namespace kelvo::testing {
namespace {

using Entries = std::map<std::string, std::string>;

// Splits at the first '=', so a value may itself contain one; a line with no '=' becomes both key
// and value, because npos + 1 wraps to 0. A later line with the same key replaces the earlier one,
// and a file that cannot be opened gives an empty map.
Entries readEntries(const std::filesystem::path& file) {
  Entries entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    entries[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return entries;
}

// Overwrites the file; the stream closes on return, so the registry opened next finds the full
// content. Keys must hold no '=', since readEntries would cut them there.
void writeEntries(const std::filesystem::path& file, const Entries& entries) {
  std::ofstream out(file);
  for (const auto& [key, value] : entries) out << key << '=' << value << '\n';
}

// Another module's class, and another version of the same type library.
const Entries others{
    {"CLSID/{0F0E0D0C-0B0A-0908-0706-050403020100}/InprocServer32", "/opt/other/Other.so"},
    {"ProgID/Other.clsOther/CLSID", "{0F0E0D0C-0B0A-0908-0706-050403020100}"},
    {"TypeLib/{C9E9D244-3002-4764-9AD3-3433D69AC8BB}/2.0", "A later version"},
};

TEST(RegistrationTest, EntersTheClassAndTypeLibraryAndRemovesThemAgain) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "registry";
  writeEntries(file, others);
  com::Registry::process().open(file.string());

  loadedModule().registerServer();
  // Absolute and normalised, the form the module is expected to enter: "/a/./b/../m.so" would read
  // "/a/m.so".
  const std::string path = std::filesystem::absolute(modulePath).lexically_normal().string();
  Entries expected = others;
  expected.insert({
      {"CLSID/{51D9B6B3-D02C-4A0D-858A-5F0B170EEF46}/InprocServer32", path},
      {"CLSID/{51D9B6B3-D02C-4A0D-858A-5F0B170EEF46}/ProgID", "Kelvo_Test.clsKelvoPlugIn"},
      {"CLSID/{51D9B6B3-D02C-4A0D-858A-5F0B170EEF46}/TypeLib",
       "{C9E9D244-3002-4764-9AD3-3433D69AC8BB}"},
      {"ProgID/Kelvo_Test.clsKelvoPlugIn/CLSID", "{51D9B6B3-D02C-4A0D-858A-5F0B170EEF46}"},
      {"TypeLib/{C9E9D244-3002-4764-9AD3-3433D69AC8BB}/1.0", "Lumivar Schnittstellentest"},
      {"TypeLib/{C9E9D244-3002-4764-9AD3-3433D69AC8BB}/1.0/path", path},
  });
  // Comparing whole maps also catches a stray entry or a lost foreign one, such as version 2.0 of
  // the same type library.
  EXPECT_EQ(readEntries(file), expected);
  EXPECT_EQ(com::Registry::process().classOfProgId("Kelvo_Test.clsKelvoPlugIn"),
            CLSID_clsKelvoPlugIn);

  loadedModule().unregisterServer();
  EXPECT_EQ(readEntries(file), others);
}

TEST(RegistrationTest, RegistryThatCannotBeWrittenFailsTheRegistration) {
  TempDir folder;
  const std::filesystem::path gone = folder.path() / "gone";
  std::filesystem::create_directory(gone);
  com::Registry::process().open((gone / "registry").string());
  // The folder goes only after open, so it is the later write that fails. remove refuses a folder
  // that is not empty, so open must not have created the file yet.
  std::filesystem::remove(gone);

  EXPECT_THROW(loadedModule().registerServer(), com::Error);
  EXPECT_THROW(loadedModule().unregisterServer(), com::Error);
}

}  // namespace
}  // namespace kelvo::testing
