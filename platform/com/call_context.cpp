/*
 * Numbers nested scopes per thread: opening one takes the next number, closing it brings back the
 * outer one's.
 */
#include "platform/com/call_context.h"

namespace kelvo::com {

namespace {

thread_local std::uint64_t current = 0;
thread_local std::uint64_t opened = 0;

}  // namespace

std::uint64_t currentCallContext() noexcept {
  return current;
}

CallContext::CallContext() noexcept : outer_(current) {
  current = ++opened;
}

CallContext::~CallContext() {
  current = outer_;
}

}  // namespace kelvo::com
