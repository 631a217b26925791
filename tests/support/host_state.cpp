/*
 * Keeps scripted answers by member and picks one for each call. A queued answer goes first, then
 * the standing one; null tells the caller to use the member's default.
 */
#include "tests/support/host_state.h"

#include <algorithm>

#include "tests/support/recorded_command.h"
#include "tests/support/recorded_module_info.h"
#include "tests/support/recorded_option_list.h"

namespace kelvo::testing {

namespace {

// Folds ASCII letters only, independent of the locale; every lookup and store goes through it, so
// "Project.Name" and "project.name" share one script.
std::string lower(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return key;
}

}  // namespace

HostState::Script& HostState::scriptOf(std::string_view objectMember) {
  Script& s = scripts_[lower(std::string(objectMember))];
  // The first spelling used is kept for reports.
  if (s.objectMember.empty()) s.objectMember = objectMember;
  return s;
}

void HostState::script(std::string_view objectMember, Answer answer) {
  // Replaces an earlier standing answer; queued ones stay and still go first.
  scriptOf(objectMember).always = std::make_shared<const Answer>(std::move(answer));
}

void HostState::scriptSequence(std::string_view objectMember, std::vector<Answer> answers) {
  Script& s = scriptOf(objectMember);
  // Appends, so a second sequence continues after what is left of the first.
  for (Answer& a : answers) s.next.push_back(std::make_shared<const Answer>(std::move(a)));
}

std::shared_ptr<const HostState::Answer> HostState::scriptFor(std::string_view object,
                                                              std::string_view member) {
  const auto it = scripts_.find(lower(std::string(object) + "." + std::string(member)));
  if (it == scripts_.end()) return nullptr;
  Script& s = it->second;
  if (s.next.empty()) return s.always;
  // Taken off the queue before it runs; the returned pointer keeps it alive.
  std::shared_ptr<const Answer> answer = std::move(s.next.front());
  s.next.pop_front();
  return answer;
}

std::vector<std::string> HostState::unusedScripts() const {
  std::vector<std::string> out;
  for (const auto& [key, s] : scripts_) {
    // Standing answers are never reported, even if no call used them.
    if (!s.next.empty())
      out.push_back(s.objectMember + " (" + std::to_string(s.next.size()) + " left)");
  }
  return out;
}

void HostState::releaseObjects() noexcept {
  moduleInfos.clear();
  optionLists.clear();
  commands.clear();
  scripts_.clear();
}

}  // namespace kelvo::testing
