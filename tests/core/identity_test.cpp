// The identity record of the loaded module, read from its mapped notes.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "module/module_identity.h"
#include "platform/com/module_library.h"
#include "platform/com/registry.h"
#include "tests/core/loaded_module.h"
#include "tests/support/temp_dir.h"

namespace kelvo::testing {
namespace {

// Comparing whole maps also fails on an extra entry, and OLESelfRegister has to be present
// although its value is empty.
TEST(IdentityTest, LoadedModuleCarriesItsRecord) {
  const std::map<std::string, std::string> expected{
      {"ProductName", "KelvoTest"},     {"InternalName", "KelvoTest"},
      {"FileVersion", "1.00"},          {"ProductVersion", "1.00"},
      {"FileVersionNumber", "1.0.0.0"}, {"ProductVersionNumber", "1.0.0.0"},
      {"Language", "German"},           {"OLESelfRegister", ""},
  };
  EXPECT_EQ(readModuleIdentity(modulePath), expected);
}

// Turns the outcome into a code that can be compared: ok when the read succeeds, the error's code
// when it throws com::Error. Other exceptions pass through and fail the test.
std::int32_t failureOf(const std::string& path) {
  try {
    readModuleIdentity(path);
  } catch (const com::Error& e) {
    return e.code();
  }
  return com::codes::ok;
}

// Three refusals with three codes: a loaded library without a record, an existing file that is no
// loaded module, and a path where nothing exists.
TEST(IdentityTest, FilesWithoutALoadedRecordAreRefused) {
  TempDir folder;
  // Shares its file name with the real module, so a match on the name alone would wrongly succeed.
  const std::filesystem::path plain = folder.path() / "KelvoTest.so";
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // file is read.
  std::ofstream(plain) << "not a module";
  // The component model's library is loaded but carries no record.
  const std::string platformLibrary =
      com::binaryPathOf(reinterpret_cast<const void*>(&com::Registry::process));

  EXPECT_EQ(failureOf(platformLibrary), com::codes::fail);
  EXPECT_EQ(failureOf(plain.string()), com::codes::moduleLoad);
  EXPECT_EQ(failureOf((folder.path() / "missing.so").string()), com::codes::fileNotFound);
}

}  // namespace
}  // namespace kelvo::testing
