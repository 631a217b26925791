#pragma once

// The piece of work a call across an interface is made for: a call being
// answered, or an event handler the toolkit started. Each scope gets a
// number of its own; while it is the innermost one on its thread, every
// call entered in a call log was made for it. This is how a caller tells
// which handler made a call, and which calls one handler made after
// another of its calls had failed.

#include <cstdint>

#include "platform/com/export.h"

namespace kelvo::com {

// The innermost scope's number; 0 when none is open.
KELVO_COM_API std::uint64_t currentCallContext() noexcept;

class KELVO_COM_API CallContext {
 public:
  CallContext() noexcept;
  ~CallContext();
  CallContext(const CallContext&) = delete;
  CallContext& operator=(const CallContext&) = delete;

 private:
  std::uint64_t outer_;
};

}  // namespace kelvo::com
