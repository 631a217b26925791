/*
 * Finds KelvoTest.so by where the running executable lies, not by the working directory, and takes
 * the first of two candidate paths that exists.
 */
#include "host/default_module.h"

#include <filesystem>
#include <system_error>

#include "platform/com/error.h"

namespace kelvo::host {

std::string defaultModulePath() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path beside = folder / "KelvoTest.so";
  const fs::path installed =
      (folder / KELVO_MODULEDIR_FROM_PROGRAM / "KelvoTest.so").lexically_normal();
  // With an error code exists() answers false instead of throwing, so a folder that cannot be read
  // counts as a miss.
  std::error_code ignored;
  for (const fs::path& candidate : {beside, installed}) {
    if (fs::exists(candidate, ignored)) return candidate.string();
  }
  throw com::Error(com::codes::fileNotFound, "KelvoTest.so is neither beside the program (" +
                                                 beside.string() + ") nor in its library folder (" +
                                                 installed.string() + ")");
}

}  // namespace kelvo::host
