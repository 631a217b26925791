/*
 * Takes the time a thread waited for a core off the wall time of a call. The waiting time is read
 * from the kernel's schedstat text, and a file that cannot be opened, read or parsed counts as no
 * wait. HeldTime notes the clock and the wait when made, and elapsed() reads both again.
 */
#include "host/validator/core_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvo::validator {

namespace {

std::int64_t waitIn(int fd) noexcept {
  char text[128];
  // Read at offset 0, since coreWaitNs keeps its own thread's file open and a plain read would go
  // on where the last one ended.
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = '\0';
  // "RUN_NS WAIT_NS SLICES"
  char* end = nullptr;
  std::strtoll(text, &end, 10);
  if (end == text) return 0;
  const long long waited = std::strtoll(end, nullptr, 10);
  return waited > 0 ? waited : 0;
}

}  // namespace

std::int64_t coreWaitNs(int thread) noexcept {
  if (thread == 0) {
    // Read at every budgeted call of a check: the file stays open for the
    // thread's life.
    thread_local const int own = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    return own < 0 ? 0 : waitIn(own);
  }
  char path[48];
  std::snprintf(path, sizeof path, "/proc/%d/schedstat", thread);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const std::int64_t waited = waitIn(fd);
  ::close(fd);
  return waited;
}

HeldTime::HeldTime() noexcept
    : start_(std::chrono::steady_clock::now()), waitedAtStart_(coreWaitNs()) {}

std::chrono::steady_clock::duration HeldTime::elapsed() const noexcept {
  const auto wall = std::chrono::steady_clock::now() - start_;
  const std::chrono::nanoseconds waited(coreWaitNs() - waitedAtStart_);
  // The clock and the wait are read one after the other, so the wait can exceed the wall time; the
  // answer is then zero, not negative.
  return waited > wall ? std::chrono::steady_clock::duration::zero() : wall - waited;
}

}  // namespace kelvo::validator
