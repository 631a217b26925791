#include "tests/support/host_state.h"

#include <algorithm>

#include "tests/support/recorded_command.h"
#include "tests/support/recorded_module_info.h"
#include "tests/support/recorded_option_list.h"

namespace kelvo::testing {

namespace {

std::string lower(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return key;
}

}  // namespace

void HostState::script(std::string_view objectMember, Answer answer) {
  scripts_[lower(std::string(objectMember))] = std::move(answer);
}

const HostState::Answer* HostState::scriptFor(std::string_view object,
                                              std::string_view member) const {
  const auto it = scripts_.find(lower(std::string(object) + "." + std::string(member)));
  return it == scripts_.end() ? nullptr : &it->second;
}

void HostState::releaseObjects() noexcept {
  moduleInfos.clear();
  optionLists.clear();
  commands.clear();
  scripts_.clear();
}

}  // namespace kelvo::testing
