#pragma once

// What a scenario's child process tells the runner, one line each on the
// progress channel: "line N" before statement N runs, then "pass" or
// "fail N MESSAGE" (line breaks in the message escaped). The runner knows
// from the last "line" where a child that crashed or hung had got to.
// A fault sweep's runs add two more: "calls N" (the plug-in's calls into the
// host in a whole run, before "pass") and "fault LINE CALL" (the call the
// run made fail, and the line that made it: 0 while the host loads the
// plug-in, -1 while it shuts down), sent as the call fails, so the runner
// names the call also when the run then crashes or hangs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

// The child's end of the channel: a file descriptor it inherits.
inline constexpr int progressFd = 3;

class ProgressWriter {
 public:
  explicit ProgressWriter(int fd) noexcept : fd_(fd) {}
  // Both fail with std::system_error when the runner has gone.
  void starting(int line) const;
  void finished(const Verdict& verdict) const;
  void calls(std::size_t count) const;
  void fault(int line, std::string_view call) const;

 private:
  void write(const std::string& text) const;
  int fd_;
};

// The call a sweep's run made fail, and the line that made it.
struct FaultedCall {
  int line = 0;
  std::string call;  // "Object.Member"

  bool operator==(const FaultedCall&) const = default;
};

// The runner's reading of the channel, fed line by line.
class ProgressReader {
 public:
  void feed(std::string_view line);
  int lastLine() const noexcept { return lastLine_; }
  const std::optional<Verdict>& verdict() const noexcept { return verdict_; }
  const std::optional<std::size_t>& calls() const noexcept { return calls_; }
  const std::optional<FaultedCall>& fault() const noexcept { return fault_; }

 private:
  int lastLine_ = 0;
  std::optional<Verdict> verdict_;
  std::optional<std::size_t> calls_;
  std::optional<FaultedCall> fault_;
};

}  // namespace kelvo::scenario
