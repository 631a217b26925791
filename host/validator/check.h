#pragma once

// One check of the validator's catalogue, and what it is given in the
// process it runs in. A check states a rule a host relies on and fails with
// what it saw when the module breaks it.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/error.h"

namespace kelvo::validator {

// A rule the module broke: what the check saw, as the report prints it.
struct CheckFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& saw) {
  throw CheckFailure(saw);
}
inline void expect(bool holds, const std::string& saw) {
  if (!holds) fail(saw);
}

class StepBoard;

// What a check's process knows: the module, the run's seed, and the board
// on which it notes what it does now, so that a crash or a hang is reported
// with the step it happened in.
class CheckContext {
 public:
  CheckContext(std::string module, std::uint32_t seed, std::chrono::milliseconds limit,
               StepBoard& board)
      : module_(std::move(module)), seed_(seed), limit_(limit), board_(board) {}

  // The module's absolute path.
  const std::string& module() const noexcept { return module_; }
  std::uint32_t seed() const noexcept { return seed_; }
  // The time limit of each process the check starts of its own (the sweep's runs).
  std::chrono::milliseconds limit() const noexcept { return limit_; }
  void step(const std::string& doing) const;

  // Notes `what` as the step and runs the host's call of the module; a call
  // that fails fails the check: "WHAT failed: DESCRIPTION".
  template <class Call>
  auto called(const std::string& what, Call&& call) const -> decltype(call()) {
    step(what);
    try {
      return call();
    } catch (const com::Error& e) {
      fail(what + " failed: " + e.description());
    }
  }

 private:
  std::string module_;
  std::uint32_t seed_;
  std::chrono::milliseconds limit_;
  StepBoard& board_;
};

struct Check {
  const char* name;  // as the report and the JUnit file name it
  int level;         // the lowest strictness that runs it
  const char* what;  // the rule, one line
  // Checks whose failure makes this one meaningless: it is skipped then.
  std::vector<const char*> needs;
  void (*run)(const CheckContext& context);
};

// Every check, in the order they run: the lower levels first.
const std::vector<Check>& catalogue();

// Fails with std::logic_error when a check needs one that does not come
// before it in `checks` (a name no check has, or a later check, which the
// run would take as passed).
void expectKnownNeeds(const std::vector<Check>& checks);

}  // namespace kelvo::validator
