#pragma once

// The bounds of one isolated run: a control group of its own, made under
// the runner's own in each hierarchy the machine lets the runner write
// (cgroup v2, or the v1 pids and memory hierarchies), which every process of
// the run joins and none can leave. It caps the run's processes and threads
// (maxTasks) and its memory (a quarter of the machine's, at most
// maxMemory), tells which bound the run passed, and ends every process still
// in it, also those that left the run's process group or session.
// Resource limits do neither: they do not bind root and break the address
// sanitizer's reservations.

#include <sys/types.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::scenario {

class ProcessBounds {
 public:
  static constexpr std::uint64_t maxTasks = 256;
  static constexpr std::uint64_t maxMemory = std::uint64_t{2} << 30;

  // Makes the run's groups; where none can be made the run is unbounded and
  // unbounded() says why.
  ProcessBounds();
  // Ends what is left in the groups and removes them.
  ~ProcessBounds();
  ProcessBounds(const ProcessBounds&) = delete;
  ProcessBounds& operator=(const ProcessBounds&) = delete;

  const std::optional<std::string>& unbounded() const noexcept { return unbounded_; }

  // In the forked child, before it runs anything of the run's: joins the
  // groups. False when it could not, with errno set.
  bool join() const noexcept;

  // The bound the run passed, as "its bound of 256 processes and threads"
  // or "its memory bound of 2048 MiB"; none when it kept to both.
  std::optional<std::string> passed() const;

  // Ends every process in the groups with SIGKILL, until none is left, and
  // answers how many there were.
  std::size_t endAll() const;

 private:
  struct Group {
    std::string dir;
    bool pids = false;
    bool memory = false;
  };
  std::vector<pid_t> members() const;

  std::vector<Group> groups_;
  bool v2_ = false;
  std::uint64_t memoryBytes_ = 0;
  std::optional<std::string> unbounded_;
};

// Whether the process has ended and only waits to be reaped (a zombie),
// which no one has left running.
bool waitsToBeReaped(pid_t pid);

// The memory bound of a run on this machine.
std::uint64_t runMemoryBound();

}  // namespace kelvo::scenario
