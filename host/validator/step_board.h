#pragma once

// What a check's process is doing now, kept in memory shared with the
// validator, so that the validator can name the step of a process that
// crashed or was stopped at its time limit. Made before the fork; the child
// writes, the validator reads once the child has ended.

#include <string>

namespace kelvo::validator {

class StepBoard {
 public:
  StepBoard();
  ~StepBoard();
  StepBoard(const StepBoard&) = delete;
  StepBoard& operator=(const StepBoard&) = delete;

  // Longer texts are cut to the board's size.
  void write(const std::string& text) noexcept;
  std::string read() const;
  void clear() noexcept { write(""); }

 private:
  static constexpr std::size_t size = 512;
  char* text_;
};

}  // namespace kelvo::validator
