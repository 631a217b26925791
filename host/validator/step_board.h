#pragma once

// What a check's process is doing now, kept in memory shared with the
// validator, so that the validator can name the step of a process that
// crashed or was stopped at its time limit, and stop one whose step has
// taken longer than its budget. Made before the fork; the child writes, the
// validator reads the budget while the child runs and the step once the
// child has ended.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::validator {

class StepBoard {
 public:
  StepBoard();
  ~StepBoard();
  StepBoard(const StepBoard&) = delete;
  StepBoard& operator=(const StepBoard&) = delete;

  // Longer texts are cut to the board's size. A step with a budget must
  // end within it.
  void write(const std::string& text,
             std::optional<std::chrono::milliseconds> budget = std::nullopt) noexcept;
  std::string read() const;
  // No step, no stray call: for the next check.
  void clear() noexcept;

  // What the validator has seen of the step in progress: when the step
  // began, and how long its thread had waited for a core when the
  // validator first saw it.
  struct Sight {
    std::int64_t startNs = -1;
    std::int64_t waitedNs = 0;
  };
  // The budget of the step in progress, when it has one and has held the
  // host longer: its time on the steady clock less what its thread has
  // waited for a core since the validator first saw it (a loaded machine's
  // delay is not the module's). The validator stops the check then.
  std::optional<std::chrono::milliseconds> overBudget(Sight& sight) const noexcept;

  // In a check's process: the board its stray calls are noted on.
  void useInThisProcess() noexcept;
  // From any thread of a check's process: the module called the host's
  // object.member from this thread, which is not the host's. The first
  // such call is kept.
  static void noteStrayCall(std::string_view object, std::string_view member) noexcept;
  // "Helper.Project from thread 4711 (\"worker\") during Enable", when
  // there was one.
  std::optional<std::string> strayCall() const;

 private:
  static constexpr std::size_t size = 512;
  struct Shared {
    std::atomic<std::int64_t> budgetMs;  // 0: none
    std::atomic<std::int64_t> startNs;   // on the steady clock, the same in every process
    std::atomic<int> thread;             // the thread id of the step in progress
    std::atomic<int> strayTaken;         // 0 until a stray call is noted
    std::atomic<int> strayWritten;       // 1 once it is written in full
    char text[size];
    char stray[size];
  };
  static_assert(std::atomic<std::int64_t>::is_always_lock_free);
  Shared* shared_;
};

}  // namespace kelvo::validator
