#pragma once

// The target of Dispatch/Direct: a stream reached through a plain virtual
// call. Made in a translation unit of its own, so the benchmark's compiler
// sees only the interface and the call stays a real virtual call.

#include <cstdint>
#include <memory>

namespace kelvo::bench {

class DirectStream {
 public:
  virtual ~DirectStream() = default;
  virtual void setChannel(std::int32_t channel, std::int32_t value, bool flag) = 0;
  virtual std::int32_t channel(std::int32_t channel) const = 0;
};

// A stream of 1024 channels that stores each value set, as the other
// targets of the dispatch benchmarks do.
std::unique_ptr<DirectStream> makeDirectStream();

}  // namespace kelvo::bench
