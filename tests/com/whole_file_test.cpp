// An output file is written whole or left as it was: on any write error
// the old file keeps its bytes, no temporary stays behind, and the error
// names the file and the system's reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/com/whole_file.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace kelvo::com {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(WholeFile, ReplacesTheFileAndKeepsTheNameAsBytes) {
  const kelvo::testing::TempDir dir;
  // Latin-1 "é": not UTF-8, so only the bytes themselves name the file.
  const std::string file = dir.file("report-\xe9.xml");
  std::ofstream(file) << "an older and longer text";
  writeWholeFile(file, "new");
  EXPECT_EQ(bytesOf(file), "new");
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"report-\xe9.xml"});
}

TEST(WholeFile, AFullDiskLeavesTheOldFileAndNoTemporary) {
  const kelvo::testing::SmallDisk disk;
  if (disk.unavailable()) GTEST_SKIP() << *disk.unavailable();
  const std::string file = disk.file("report.xml");
  std::ofstream(file) << "old report";
  disk.fill();
  try {
    writeWholeFile(file, std::string(8192, 'n'));
    FAIL() << "a full disk took the file";
  } catch (const WriteFailure& e) {
    EXPECT_EQ(e.what(), file + ": cannot be written: No space left on device");
  }
  EXPECT_EQ(bytesOf(file), "old report");
  EXPECT_EQ(namesIn(disk.path()), (std::set<std::string>{".filler", "report.xml"}));
}

TEST(WholeFile, FailsNamingTheReasonWhereTheNameCannotBeTaken) {
  const kelvo::testing::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  std::ofstream(dir.path() / "folder" / "inside") << "kept";
  const struct {
    std::string file;
    std::string reason;
  } cases[] = {
      {dir.file("missing/report.xml"), "No such file or directory"},
      {dir.file("folder"), "Is a directory"},
  };
  for (const auto& c : cases) {
    try {
      writeWholeFile(c.file, "text");
      ADD_FAILURE() << c.file << " was written";
    } catch (const WriteFailure& e) {
      EXPECT_EQ(e.what(), c.file + ": cannot be written: " + c.reason);
    }
  }
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"folder"});
  EXPECT_EQ(bytesOf(dir.path() / "folder" / "inside"), "kept");
}

}  // namespace
}  // namespace kelvo::com
