/*
 * Creates a uniquely named directory with mkdtemp and deletes the whole tree again in the
 * destructor.
 */
#include "tests/com/temp_dir.h"

#include <stdlib.h>

#include <system_error>

namespace comtest {

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so this needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "com-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignoredBecauseTheTestIsOver;
  std::filesystem::remove_all(path_, ignoredBecauseTheTestIsOver);
}

}  // namespace comtest
