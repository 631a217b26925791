#include "platform/com/same_file.h"

#include <filesystem>
#include <system_error>

namespace kelvo::com {

bool sameFile(const std::string& a, const std::string& b) {
  // A path that cannot be looked at names no file this one could be.
  std::error_code notThere;
  return a == b || std::filesystem::equivalent(a, b, notThere);
}

}  // namespace kelvo::com
