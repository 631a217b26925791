#pragma once

#include <atomic>

namespace kelvo::com {

// What a binary (the host, a plug-in module, a test) counts of its own: live
// objects and class-factory locks. DllCanUnloadNow answers from it.
class ModuleCount {
 public:
  void objectCreated() noexcept { objects_.fetch_add(1, std::memory_order_relaxed); }
  void objectDestroyed() noexcept { objects_.fetch_sub(1, std::memory_order_relaxed); }
  void lock() noexcept { locks_.fetch_add(1, std::memory_order_relaxed); }
  void unlock() noexcept { locks_.fetch_sub(1, std::memory_order_relaxed); }

  long objects() const noexcept { return objects_.load(std::memory_order_relaxed); }
  long locks() const noexcept { return locks_.load(std::memory_order_relaxed); }
  bool idle() const noexcept { return objects() == 0 && locks() == 0; }

 private:
  std::atomic<long> objects_{0};
  std::atomic<long> locks_{0};
};

// The count of the binary that calls it. Defined, hidden, by the small
// static library kelvo_com_module that every binary links, so a module's
// objects are never counted by the host or by another module.
__attribute__((visibility("hidden"))) ModuleCount& moduleCount() noexcept;

}  // namespace kelvo::com
