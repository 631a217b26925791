#pragma once

// How long the kernel has kept a thread waiting for a core: on a loaded
// machine a call can take longer than its budget without the module doing
// anything slow, so the checks' budgets count the time a call held the host
// less this wait.

#include <chrono>
#include <cstdint>

namespace kelvo::validator {

// The thread's time spent runnable but waiting for a core, in nanoseconds
// (the second field of /proc/TID/schedstat); 0 where the kernel does not
// count it, so that the budgets are then plain wall time. `thread` 0 is the
// calling thread.
std::int64_t coreWaitNs(int thread = 0) noexcept;

// The time a call holds the host: from construction, on the steady clock,
// less the calling thread's wait for a core meanwhile.
class HeldTime {
 public:
  HeldTime() noexcept;
  std::chrono::steady_clock::duration elapsed() const noexcept;

 private:
  std::chrono::steady_clock::time_point start_;
  std::int64_t waitedAtStart_;
};

}  // namespace kelvo::validator
