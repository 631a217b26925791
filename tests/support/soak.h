#pragma once

// What the soak tests and benchmarks measure a long run by: the bytes the
// heap holds in use (the sanitizer's own count in a sanitizer build, whose
// allocator keeps freed blocks back for a while, so the resident size says
// nothing there; else the C library's), the count of this binary's live
// objects, and boxes that go nowhere (a recorder would grow with each one).

#include <cstddef>
#include <functional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime answers it; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "platform/com/module_count.h"
#include "platform/forms/message_box.h"

namespace kelvo::testing {

inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// Growth from a mark on: live objects of this binary and heap bytes.
class GrowthMark {
 public:
  GrowthMark() : objects_(com::moduleCount().objects()), bytes_(heapInUse()) {}
  long objects() const { return com::moduleCount().objects() - objects_; }
  long long bytes() const {
    return static_cast<long long>(heapInUse()) - static_cast<long long>(bytes_);
  }

 private:
  long objects_;
  std::size_t bytes_;
};

class DroppedBoxes {
 public:
  DroppedBoxes() : previous_(forms::setBoxSink([](const forms::Box&) {})) {}
  ~DroppedBoxes() { forms::setBoxSink(std::move(previous_)); }
  DroppedBoxes(const DroppedBoxes&) = delete;
  DroppedBoxes& operator=(const DroppedBoxes&) = delete;

 private:
  forms::BoxSink previous_;
};

}  // namespace kelvo::testing
