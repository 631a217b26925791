// A budget counts the time a call held the host: a thread that waits for a
// core on a loaded machine is not charged for the wait, a call that sleeps
// or spins is charged in full.

#include <gtest/gtest.h>
#include <sched.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/validator/core_wait.h"

namespace {

using kelvo::validator::coreWaitNs;
using kelvo::validator::HeldTime;
using namespace std::chrono_literals;

void spinFor(std::chrono::steady_clock::duration wall) {
  const auto end = std::chrono::steady_clock::now() + wall;
  while (std::chrono::steady_clock::now() < end) {
  }
}

std::chrono::nanoseconds threadCpuTime() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Both threads of this test on the one core this thread is allowed now.
bool pinToOneCore(cpu_set_t& kept) {
  if (::sched_getaffinity(0, sizeof kept, &kept) != 0) return false;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &kept)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return ::sched_setaffinity(0, sizeof one, &one) == 0;
  }
  return false;
}

TEST(HeldTime, SleepingAndRunningCountInFull) {
  {
    const HeldTime held;
    std::this_thread::sleep_for(100ms);
    EXPECT_GE(held.elapsed(), 95ms);
  }
  {
    // However busy the machine, the time the thread ran is held time.
    const HeldTime held;
    const auto ranBefore = threadCpuTime();
    while (threadCpuTime() - ranBefore < 50ms) {
    }
    EXPECT_GE(held.elapsed(), 49ms);
  }
}

TEST(HeldTime, AWaitForTheCoreIsNotCounted) {
  cpu_set_t kept;
  if (!pinToOneCore(kept)) GTEST_SKIP() << "this thread cannot be held to one core";
  std::atomic<bool> stop = false;
  // Started from the pinned thread, the competitor shares its core.
  std::thread rival([&stop] {
    while (!stop.load(std::memory_order_relaxed)) {
    }
  });
  const auto wall = std::chrono::steady_clock::now();
  const HeldTime held;
  spinFor(400ms);
  const auto counted = held.elapsed();
  const auto took = std::chrono::steady_clock::now() - wall;
  stop = true;
  rival.join();
  ::sched_setaffinity(0, sizeof kept, &kept);
  if (coreWaitNs() == 0) GTEST_SKIP() << "the kernel counts no wait for a core (/proc/*/schedstat)";
  // Two spinning threads on one core: each waits about half the time.
  EXPECT_LT(counted, took * 3 / 4) << "counted " << counted.count() << " of " << took.count();
}

}  // namespace
