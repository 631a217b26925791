#pragma once

// What a scenario's child process tells the runner, one line each on the
// progress channel: "line N" before statement N runs, then "pass" or
// "fail N MESSAGE" (line breaks in the message escaped). The runner knows
// from the last "line" where a child that crashed or hung had got to.

#include <optional>
#include <string>
#include <string_view>

#include "host/scenario/verdict.h"

namespace kelvo::scenario {

// The child's end of the channel: a file descriptor it inherits.
inline constexpr int progressFd = 3;

class ProgressWriter {
 public:
  explicit ProgressWriter(int fd) noexcept : fd_(fd) {}
  // Both fail with std::system_error when the runner has gone.
  void starting(int line) const;
  void finished(const Verdict& verdict) const;

 private:
  void write(const std::string& text) const;
  int fd_;
};

// The runner's reading of the channel, fed line by line.
class ProgressReader {
 public:
  void feed(std::string_view line);
  int lastLine() const noexcept { return lastLine_; }
  const std::optional<Verdict>& verdict() const noexcept { return verdict_; }

 private:
  int lastLine_ = 0;
  std::optional<Verdict> verdict_;
};

}  // namespace kelvo::scenario
