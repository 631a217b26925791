/*
 * Runs the call and turns its outcome into an assertion result: the expected code, another code,
 * another exception, or no failure at all.
 */
#include "tests/support/expect_error.h"

#include <exception>

#include "platform/com/error.h"

namespace kelvo::testing {

::testing::AssertionResult failsWith(std::int32_t code, const std::function<void()>& call) {
  try {
    call();
  } catch (const com::Error& e) {
    if (e.code() == code) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed with " << std::hex << e.code() << " ("
                                         << e.description() << "), not " << code;
  } catch (const std::exception& e) {
    // Exceptions not derived from std::exception are not caught here and reach the caller.
    return ::testing::AssertionFailure() << "failed with " << e.what() << ", not a com::Error";
  }
  return ::testing::AssertionFailure() << "did not fail";
}

}  // namespace kelvo::testing
