#pragma once

// One check of the validator's catalogue, and what it is given in the
// process it runs in. A check states a rule a host relies on and fails with
// what it saw when the module breaks it.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "host/validator/core_wait.h"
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

// How long one of the module's members may keep the host waiting: Init,
// which a host waits for once as it starts, 1 s; every other member 250 ms,
// past which a user takes the host for frozen. Under the address sanitizer,
// which makes code two to four times slower, four times as long. The time
// a loaded machine keeps the host's thread waiting for a core is not
// counted (core_wait.h).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int budgetScale = 4;
#else
inline constexpr int budgetScale = 1;
#endif
inline constexpr std::chrono::milliseconds initBudget{1000 * budgetScale};
inline constexpr std::chrono::milliseconds callBudget{250 * budgetScale};

// "1 s", "250 ms".
std::string budgetText(std::chrono::milliseconds budget);

// Fails when the call took longer than its budget: "WHAT took 1.52 s, more
// than its budget of 1 s".
void expectWithin(const std::string& what, std::chrono::milliseconds budget,
                  std::chrono::steady_clock::duration took);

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
  void step(const std::string& doing, std::chrono::milliseconds budget) const;

  // Notes `what` as the step and runs the host's call of the module; a call
  // that fails fails the check ("WHAT failed: DESCRIPTION"), and so does one
  // that takes longer than `budget` (the validator stops one that is still
  // running past it).
  template <class Call>
  auto called(const std::string& what, Call&& call,
              std::chrono::milliseconds budget = callBudget) const -> decltype(call()) {
    step(what, budget);
    const HeldTime held;
    try {
      if constexpr (std::is_void_v<decltype(call())>) {
        call();
        expectWithin(what, budget, held.elapsed());
      } else {
        auto answer = call();
        expectWithin(what, budget, held.elapsed());
        return answer;
      }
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
