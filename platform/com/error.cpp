/*
 * Builds the component model's errors and keeps the last one left on each thread. The factories
 * pair a result code with a fixed text, two of them adding the member's name. setEntryPointError
 * and takeEntryPointError share one thread-local slot, so an error must be taken on the thread
 * that set it.
 */
#include "platform/com/error.h"

namespace kelvo::com {

Error::Error(std::int32_t code, const std::string& description)
    : std::runtime_error(description), code_(code) {}

Error::~Error() = default;

Error Error::overflow() {
  return Error(codes::overflow, "Overflow");
}

Error Error::typeMismatch() {
  return Error(codes::typeMismatch, "Type mismatch");
}

Error Error::objectNotSet() {
  return Error(codes::objectNotSet, "Object variable not set");
}

Error Error::memberNotFound(std::string_view member) {
  return Error(codes::memberNotFound,
               "Object doesn't support this property or method: " + std::string(member));
}

Error Error::wrongArguments(std::string_view member, std::string_view detail) {
  return Error(codes::wrongArguments, "Wrong number of arguments or invalid property assignment: " +
                                          std::string(member) + ": " + std::string(detail));
}

Error Error::noInterface() {
  return Error(codes::noInterface, "No such interface supported");
}

Error Error::invalidPropertyValue() {
  return Error(codes::invalidPropertyValue, "Invalid property value");
}

Error Error::subscriptOutOfRange() {
  return Error(codes::subscriptOutOfRange, "Subscript out of range");
}

namespace {

thread_local std::optional<Error> entryPointError;

}  // namespace

void setEntryPointError(const Error& error) {
  // Replaces an error nobody has taken yet.
  entryPointError = error;
}

std::optional<Error> takeEntryPointError() noexcept {
  std::optional<Error> taken = std::move(entryPointError);
  // Moving from an optional leaves it holding a value, so without the reset the next take would
  // return a moved-from error.
  entryPointError.reset();
  return taken;
}

}  // namespace kelvo::com
