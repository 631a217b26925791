// The built module with a few bytes of its headers and tables changed (its
// first 32 KiB: program headers, symbols, strings, hash and version tables,
// relocations), over a fixed sample of such changes: loading it either
// fails with an error or loads; it never kills the process that loads it.
// Each load runs in a child process of its own, which the test watches.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/com/error.h"
#include "platform/com/module_library.h"
#include "tests/support/temp_dir.h"

namespace {

// 1 to 4 bytes of the first 32 KiB set to random values, repeatably from
// the mutant's number.
std::string mutant(std::string bytes, unsigned number) {
  std::mt19937 random(number);
  const std::size_t span = std::min<std::size_t>(bytes.size(), 32 * 1024);
  const int changes = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < changes; ++i) {
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, span - 1)(random);
    bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
  }
  return bytes;
}

// How a load of `path` in a child process ended: 0, or the signal that
// ended the child.
int signalOfLoad(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      const kelvo::com::ModuleLibrary module(path);
    } catch (const kelvo::com::Error&) {
      // Refused, as a bad module should be.
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(ModuleMutation, AChangedHeaderOrTableNeverKillsTheLoadingProcess) {
  std::ifstream in(KELVO_MODULE, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 32u * 1024);
  const kelvo::testing::TempDir dir;
  std::vector<unsigned> killed;
  for (unsigned number = 0; number < 40; ++number) {
    const std::string path = dir.file("mutant" + std::to_string(number) + ".so");
    std::ofstream(path, std::ios::binary) << mutant(whole, number);
    if (signalOfLoad(path) != 0) killed.push_back(number);
  }
  EXPECT_TRUE(killed.empty()) << killed.size() << " mutants killed the process, the first "
                              << (killed.empty() ? 0 : killed.front());
}

}  // namespace
