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
  void clear() noexcept { write(""); }

  // The budget of the step in progress, when it has one and has taken
  // longer: the validator stops the check then.
  std::optional<std::chrono::milliseconds> overBudget() const noexcept;

 private:
  static constexpr std::size_t size = 512;
  struct Shared {
    std::atomic<std::int64_t> budgetMs;  // 0: none
    std::atomic<std::int64_t> startNs;   // on the steady clock, the same in every process
    char text[size];
  };
  static_assert(std::atomic<std::int64_t>::is_always_lock_free);
  Shared* shared_;
};

}  // namespace kelvo::validator
