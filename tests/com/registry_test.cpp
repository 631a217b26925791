// The registry file: read back as written, saved atomically, and only the
// removed tree taken out.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/registry.h"
#include "tests/support/temp_dir.h"

namespace {

using com::Registry;

const std::string classA = "CLSID/{6F1C2A90-3B7D-4E55-9A0C-21D4E8B7F013}";
const std::string classB = "CLSID/{11111111-2222-3333-4444-555555555555}";

// While it lives, this process cannot write a file beyond `bytes`: a write
// past it fails with EFBIG instead of raising SIGXFSZ. Root is bound by it
// too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) ADD_FAILURE() << "setrlimit failed";
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST(Registry, ReadsBackWhatItSaved) {
  const kelvo::testing::TempDir dir;
  const std::string file = dir.file("registry");
  {
    Registry r;
    r.open(file);  // not there yet: empty
    EXPECT_TRUE(r.keysUnder("").empty());
    r.set(classA + "/InprocServer32", "/opt/modules/KelvoTest.so");
    r.set("ProgID/Kelvo_Test.clsKelvoPlugIn/CLSID", "{6F1C2A90-3B7D-4E55-9A0C-21D4E8B7F013}");
    r.save();
  }
  Registry again;
  again.open(file);
  EXPECT_EQ(again.value(classA + "/InprocServer32"), "/opt/modules/KelvoTest.so");
  EXPECT_EQ(again.classOfProgId("Kelvo_Test.clsKelvoPlugIn")->toString(),
            "{6F1C2A90-3B7D-4E55-9A0C-21D4E8B7F013}");
}

TEST(Registry, SaveFailingHalfWayLeavesTheEarlierFileIntact) {
  const kelvo::testing::TempDir dir;
  const std::string file = dir.file("registry");
  Registry r;
  r.open(file);
  r.set(classA + "/InprocServer32", "/earlier/module.so");
  r.save();
  const auto earlierSize = std::filesystem::file_size(file);

  for (int i = 0; i < 100; ++i) r.set("Filler/" + std::to_string(i), std::string(40, 'x'));
  r.set(classA + "/InprocServer32", "/later/module.so");
  try {
    const FileSizeLimit limit(earlierSize + 100);
    r.save();
    ADD_FAILURE() << "the save did not fail";
  } catch (const com::Error& e) {
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
  }

  Registry earlier;
  earlier.open(file);
  EXPECT_EQ(earlier.value(classA + "/InprocServer32"), "/earlier/module.so");
  EXPECT_TRUE(earlier.keysUnder("Filler/").empty());
  // No half-written file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Registry, RemoveTreeTakesOutOnlyTheKeyAndWhatIsBelowIt) {
  Registry r;
  for (const std::string& key :
       std::vector<std::string>{classA, classA + "/InprocServer32", classA + "/ProgID",
                                classA + "-old", classB + "/InprocServer32", "TypeLib/x/1.0"}) {
    r.set(key, "v");
  }
  r.removeTree(classA);
  EXPECT_EQ(r.keysUnder(""), (std::vector<std::string>{classB + "/InprocServer32", classA + "-old",
                                                       "TypeLib/x/1.0"}));
}

TEST(Registry, FileThatCannotBeReadIsAnErrorNotAnEmptyRegistry) {
  const kelvo::testing::TempDir dir;
  const std::string malformed = dir.file("malformed");
  std::ofstream(malformed) << "# component registry\nCLSID/x=1\nno equals sign\n";
  struct Case {
    std::string file;
    std::string said;
  };
  for (const Case& c : {Case{malformed, "line 3"}, Case{dir.path().string(), "not a file"},
                        Case{malformed + "/registry", "cannot be read"}}) {
    Registry r;
    try {
      r.open(c.file);
      ADD_FAILURE() << c.file << " opened";
    } catch (const com::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
}

}  // namespace
