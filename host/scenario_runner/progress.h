#pragma once

// What a scenario's child process tells the runner: the line it has
// started, then its verdict (passed, or failed at a line with a message).
// The runner knows from the last line where a child that crashed or hung
// had got to. A fault sweep's runs add two more: the plug-in's calls into
// the host in a whole run (before the verdict), and the call the run made
// fail with the line that made it (0 while the host loads the plug-in, -1
// while it shuts down), told as the call fails, so the runner names the call
// also when the run then crashes or hangs.
//
// The channel is a page of memory shared by the runner and that one child
// only: mapped before the fork, in no file and at no descriptor, so nothing
// the child writes to a descriptor reaches it. Every record on it is sealed
// with a checksum keyed by a secret the runner draws for each run, which
// lives only in the runner's memory and its copy in the child; the runner
// takes the page only when its seal holds. A plug-in in the child cannot
// write a verdict by accident or imitate one without reading the host's
// own memory; one that scribbles over the page is told as such.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

class ProgressPage;

// The child's end of the channel.
class ProgressWriter {
 public:
  explicit ProgressWriter(ProgressPage& page) noexcept : page_(page) {}
  // The writer of the run this process is the child of; fails with
  // std::logic_error in a process that is no isolated run's child.
  static ProgressWriter child();

  void starting(int line) const noexcept;
  // Messages longer than the page holds are cut, marked with "...".
  void finished(const Verdict& verdict) const noexcept;
  void calls(std::size_t count) const noexcept;
  void fault(int line, std::string_view call) const noexcept;

 private:
  ProgressPage& page_;
};

// The call a sweep's run made fail, and the line that made it.
struct FaultedCall {
  int line = 0;
  std::string call;  // "Object.Member"

  bool operator==(const FaultedCall&) const = default;
};

// The runner's reading of the page, once the child has ended.
class ProgressReader {
 public:
  int lastLine() const noexcept { return lastLine_; }
  const std::optional<Verdict>& verdict() const noexcept { return verdict_; }
  const std::optional<std::size_t>& calls() const noexcept { return calls_; }
  const std::optional<FaultedCall>& fault() const noexcept { return fault_; }
  // The page's seal did not hold: something in the child wrote over it,
  // and nothing on it is taken.
  bool overwritten() const noexcept { return overwritten_; }

 private:
  friend class ProgressPage;
  int lastLine_ = 0;
  std::optional<Verdict> verdict_;
  std::optional<std::size_t> calls_;
  std::optional<FaultedCall> fault_;
  bool overwritten_ = false;
};

class ProgressPage {
 public:
  // Maps the page and draws its key; fails with std::system_error.
  ProgressPage();
  ~ProgressPage();
  ProgressPage(const ProgressPage&) = delete;
  ProgressPage& operator=(const ProgressPage&) = delete;

  ProgressReader read() const;
  // In the forked child, right after the fork: the page
  // ProgressWriter::child() writes on.
  void takeInChild() noexcept;

  // The page as laid out in the shared memory.
  struct Record {
    std::int32_t line;
    std::int32_t verdict;  // 0 none, 1 passed, 2 failed
    std::int32_t verdictLine;
    std::int32_t faultLine;
    std::uint64_t calls;
    std::uint8_t hasCalls;
    std::uint8_t hasFault;
    std::uint16_t callLength;
    std::uint32_t messageLength;
    std::array<char, 256> call;
    std::array<char, 7680> message;
    std::uint64_t seal;  // over the key and every field above
  };

 private:
  friend class ProgressWriter;
  std::uint64_t sealOf(const Record& record) const noexcept;
  void seal() noexcept;

  Record* record_;
  std::array<std::uint64_t, 2> key_{};
};

}  // namespace kelvo::scenario
