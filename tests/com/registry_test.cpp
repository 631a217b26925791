// The registry file: read back as written, saved atomically, and only the
// removed tree taken out.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/registry.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace {

using kelvo::com::Registry;

// The prefix "CLSID/" is six characters long, which is why tests below use substr(6) to get the
// bare class id.
const std::string classA = "CLSID/{6F1C2A90-3B7D-4E55-9A0C-21D4E8B7F013}";
const std::string classB = "CLSID/{11111111-2222-3333-4444-555555555555}";

// While it lives, this process cannot write a file beyond `bytes`: a write
// past it fails with EFBIG instead of raising SIGXFSZ. Root is bound by it
// too.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ ends
  // the process. The earlier handler and limit are kept for the destructor.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user can raise the soft
    // one back afterwards.
    limited.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) ADD_FAILURE() << "setrlimit failed";
  }
  // Undone in reverse order: the limit goes first, so there is no moment in which it holds while
  // the signal could end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the earlier limit a second time, possibly in the middle of another
  // object's life.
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
  // A second object, so the values can only come from the file and not from what the first one
  // held in memory.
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
  } catch (const kelvo::com::Error& e) {
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
  }

  Registry earlier;
  earlier.open(file);
  EXPECT_EQ(earlier.value(classA + "/InprocServer32"), "/earlier/module.so");
  EXPECT_TRUE(earlier.keysUnder("Filler/").empty());
  // No half-written file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file with a second name is written in place, after its whole text was
// written elsewhere: on a disk with room for that text once, the file grows
// into the room its copy leaves.
TEST(Registry, AFileWithTwoNamesGrowsInPlaceOnADiskWithRoomForItOnce) {
  const kelvo::testing::SmallDisk disk;
  if (disk.unavailable()) GTEST_SKIP() << *disk.unavailable();
  const std::string file = disk.file("registry");
  Registry r;
  r.open(file);
  r.set(classA + "/InprocServer32", "/earlier/module.so");
  r.save();
  std::filesystem::create_hard_link(file, disk.file("other name"));
  // Two pages left: the new text (two pages) fits once, not beside a copy.
  std::ofstream(disk.file("spare"), std::ios::binary) << std::string(8192, 's');
  disk.fill();
  std::filesystem::remove(disk.file("spare"));
  for (int i = 0; i < 100; ++i) r.set("Filler/" + std::to_string(i), std::string(40, 'x'));
  r.save();
  Registry later;
  later.open(disk.file("other name"));
  EXPECT_EQ(later.keysUnder("Filler/").size(), 100u);
  EXPECT_EQ(std::filesystem::hard_link_count(file), 2u);
}

TEST(Registry, RemoveTreeTakesOutOnlyTheKeyAndWhatIsBelowIt) {
  Registry r;
  // The "-old" key begins with the same characters as classA but is not below it. Matching by bare
  // prefix, without the separating slash, would remove it too.
  for (const std::string& key :
       std::vector<std::string>{classA, classA + "/InprocServer32", classA + "/ProgID",
                                classA + "-old", classB + "/InprocServer32", "TypeLib/x/1.0"}) {
    r.set(key, "v");
  }
  r.removeTree(classA);
  // The keys come back sorted: the id starting with 1 stands before the one starting with 6, and
  // CLSID before TypeLib.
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
    } catch (const kelvo::com::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
}

namespace fs = std::filesystem;

// Reads the bytes as they are, so that carriage returns can be compared too.
std::string contentOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Saving where the file is not a plain new file, and reading files written
// elsewhere: each case prepares the folder, opens `file`, sets a key, saves
// and checks what is on disk and what the registry reads back.
TEST(Registry, SavesAndReadsFilesAsTheyAreFound) {
  struct Case {
    const char* name;
    std::function<std::string(const kelvo::testing::TempDir&)> prepare;  // answers the file
    std::function<void(const kelvo::testing::TempDir&, const std::string&, const Registry&)> check;
  };
  const std::vector<Case> cases = {
      {"through a link, the target is saved and the link stays",
       [](const auto& dir) {
         fs::create_directory(dir.path() / "real");
         std::ofstream(dir.file("real/registry")) << "Old=1\n";
         fs::create_symlink("real/registry", dir.path() / "link");
         return dir.file("link");
       },
       [](const auto& dir, const std::string& file, const Registry&) {
         EXPECT_TRUE(fs::is_symlink(file));
         EXPECT_NE(contentOf(dir.file("real/registry")).find("Key=value\n"), std::string::npos);
         EXPECT_NE(contentOf(dir.file("real/registry")).find("Old=1\n"), std::string::npos);
       }},
      {"a read-only file stays read-only",
       [](const auto& dir) {
         std::ofstream(dir.file("registry")) << "Old=1\n";
         fs::permissions(dir.file("registry"),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return dir.file("registry");
       },
       [](const auto&, const std::string& file, const Registry&) {
         struct stat st {};
         ASSERT_EQ(::stat(file.c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0444u);
         EXPECT_NE(contentOf(file).find("Key=value\n"), std::string::npos);
       }},
      {"a name of 250 characters", [](const auto& dir) { return dir.file(std::string(250, 'r')); },
       [](const auto& dir, const std::string& file, const Registry&) {
         EXPECT_NE(contentOf(file).find("Key=value\n"), std::string::npos);
         EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
       }},
      {"CR LF line ends are read as line ends",
       [](const auto& dir) {
         std::ofstream(dir.file("registry"), std::ios::binary)
             << "# component registry\r\n"
             << classA << "/InprocServer32=/opt/m.so\r\n";
         return dir.file("registry");
       },
       [](const auto&, const std::string&, const Registry& r) {
         EXPECT_EQ(r.value(classA + "/InprocServer32"), "/opt/m.so");
       }},
      {"a file of two names keeps both, as one file",
       [](const auto& dir) {
         std::ofstream(dir.file("registry")) << "Old=1\n";
         fs::create_hard_link(dir.file("registry"), dir.file("other name"));
         return dir.file("registry");
       },
       [](const auto& dir, const std::string& file, const Registry&) {
         EXPECT_TRUE(fs::equivalent(file, dir.file("other name")));
         EXPECT_EQ(fs::hard_link_count(file), 2u);
         EXPECT_EQ(contentOf(dir.file("other name")), contentOf(file));
         EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
       }},
      {"comments, blank lines and CR LF line ends stay",
       [](const auto& dir) {
         std::ofstream(dir.file("registry"), std::ios::binary)
             << "# kept by hand\r\n\r\n# the old module\r\nOld=1\r\nZed=2\r\n# the end\r\n";
         return dir.file("registry");
       },
       [](const auto&, const std::string& file, const Registry&) {
         EXPECT_EQ(contentOf(file),
                   "# kept by hand\r\n\r\nKey=value\r\n# the old module\r\nOld=1\r\nZed=2\r\n"
                   "# the end\r\n");
       }},
      {"the owner and group stay",
       [](const auto& dir) {
         std::ofstream(dir.file("registry")) << "Old=1\n";
         // Root may give the file away; anyone else keeps their own.
         if (::geteuid() == 0) {
           EXPECT_EQ(::chown(dir.file("registry").c_str(), 65534, 65534), 0);
         }
         return dir.file("registry");
       },
       [](const auto&, const std::string& file, const Registry&) {
         struct stat st {};
         ASSERT_EQ(::stat(file.c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, ::geteuid() == 0 ? 65534u : ::geteuid());
         EXPECT_EQ(st.st_gid, ::geteuid() == 0 ? 65534u : ::getegid());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kelvo::testing::TempDir dir;
    const std::string file = c.prepare(dir);
    Registry r;
    r.open(file);
    r.set("Key", "value");
    r.save();
    Registry again;
    again.open(file);
    EXPECT_EQ(again.value("Key"), "value");
    c.check(dir, file, again);
  }
}

// One key written twice, in the same or another letter case, would merge
// into one silently: the file is refused, naming both lines.
TEST(Registry, AKeyGivenTwiceInAnyLetterCaseIsRefused) {
  const kelvo::testing::TempDir dir;
  std::ofstream(dir.file("registry"))
      << "# component registry\n"
      << "CLSID/{6f1c2a90-3b7d-4e55-9a0c-21d4e8b7f013}/InprocServer32=/opt/m.so\n"
      << classA << "/INPROCSERVER32=/opt/n.so\n";
  Registry r;
  try {
    r.open(dir.file("registry"));
    FAIL() << "the file was read";
  } catch (const kelvo::com::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              dir.file("registry") + ": line 3: the key " + classA +
                  "/INPROCSERVER32 is that of line 2 "
                  "(CLSID/{6f1c2a90-3b7d-4e55-9a0c-21d4e8b7f013}/InprocServer32): keys are the "
                  "same in any letter case");
  }
}

// The lock needs only what a save needs: a folder the process may write,
// also one it may not list (mode 0300). Root is let into any folder, so
// there the child drops to another user first.
TEST(Registry, AFolderThatMayBeWrittenButNotListedCanBeLocked) {
  const kelvo::testing::TempDir dir;
  const fs::path folder = dir.path() / "private";
  fs::create_directory(folder);
  fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  }
  fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    try {
      const kelvo::com::RegistryLock lock((folder / "registry").string());
      Registry r;
      r.open((folder / "registry").string());
      r.set("Key", "value");
      r.save();
    } catch (const kelvo::com::Error&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::permissions(folder, fs::perms::owner_all);
}

// A module's classes are found by the file the registry names, whatever the
// key's letter case or the path's spelling, asked by any path of that file.
TEST(Registry, ClassesOfAModuleAreFoundByItsFile) {
  const kelvo::testing::TempDir dir;
  fs::create_directory(dir.path() / "modules");
  const std::string module = dir.file("modules/m.so");
  std::ofstream(module) << "module";
  std::ofstream(dir.file("modules/other.so")) << "other";
  fs::create_symlink("modules/m.so", dir.path() / "link.so");
  const std::string link = dir.file("link.so");
  const std::string lowerA = "clsid/{6f1c2a90-3b7d-4e55-9a0c-21d4e8b7f013}";
  const kelvo::com::Guid classOfA = *kelvo::com::Guid::tryParse(classA.substr(6));
  struct Case {
    const char* name;
    std::string key;
    std::string value;
    bool found;
  };
  const std::vector<Case> cases{
      {"as registered", classA + "/InprocServer32", module, true},
      {"key in lower case", lowerA + "/inprocserver32", module, true},
      {"key in mixed case", "Clsid/" + classA.substr(6) + "/INPROCSERVER32", module, true},
      {"registered through a link", classA + "/InprocServer32", link, true},
      {"registered spelt otherwise", classA + "/InprocServer32",
       dir.file("modules/../modules/./m.so"), true},
      {"another module", classA + "/InprocServer32", dir.file("modules/other.so"), false},
      {"a missing file of the same name", classA + "/InprocServer32", dir.file("gone/m.so"), false},
      {"another key of the class", classA + "/TypeLib", module, false},
      {"no class id", "CLSID/not-a-class/InprocServer32", module, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Registry r;
    r.set(c.key, c.value);
    for (const std::string& asked : {module, link}) {
      const std::vector<kelvo::com::Guid> classes = r.classesOfModule(asked);
      EXPECT_EQ(classes.size(), c.found ? 1u : 0u) << asked;
      if (c.found && !classes.empty()) {
        EXPECT_EQ(classes[0], classOfA) << asked;
      }
    }
  }

  // The modules to load are the module keys' paths, in any letter case, each once.
  Registry r;
  r.set(lowerA + "/INPROCSERVER32", link);
  r.set(classB + "/InprocServer32", link);
  r.set(classB + "/TypeLib", module);
  EXPECT_EQ(r.modulePaths(), std::vector<std::string>{link});
}

// Two processes change one registry at once, each under the lock, each
// holding it long enough that an unlocked change would lose the other's.
TEST(Registry, ChangesUnderTheLockDoNotLoseEachOther) {
  const kelvo::testing::TempDir dir;
  const std::string file = dir.file("registry");
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<pid_t> children;
    for (const char* key : {"First", "Second"}) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        try {
          const kelvo::com::RegistryLock lock(file);
          Registry r;
          r.open(file);
          ::usleep(2000);
          r.set(std::string(key) + "/" + std::to_string(trial), "1");
          r.save();
        } catch (...) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      children.push_back(pid);
    }
    for (const pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  Registry r;
  r.open(file);
  EXPECT_EQ(r.keysUnder("First/").size(), 20u);
  EXPECT_EQ(r.keysUnder("Second/").size(), 20u);
}

// A file that never ends, or blocks its reader, is refused without reading it.
TEST(Registry, OnlyARegularFileIsRead) {
  const kelvo::testing::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& file : {fifo, std::string("/dev/zero")}) {
    Registry r;
    try {
      r.open(file);
      ADD_FAILURE() << file << " opened";
    } catch (const kelvo::com::Error& e) {
      EXPECT_EQ(std::string(e.what()), file + ": is not a file");
      EXPECT_EQ(e.code(), kelvo::com::codes::registryRead);
    }
  }
}

}  // namespace
