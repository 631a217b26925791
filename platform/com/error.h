#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/com/export.h"

namespace kelvo::com {

// Result codes. The automation errors carry the classic run-time error numbers
// in their low word.
namespace codes {
inline constexpr std::int32_t ok = 0;
inline constexpr std::int32_t falseResult = 1;
inline constexpr std::int32_t fail = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t noInterface = static_cast<std::int32_t>(0x80004002);
inline constexpr std::int32_t pointer = static_cast<std::int32_t>(0x80004003);
inline constexpr std::int32_t classNotAvailable = static_cast<std::int32_t>(0x80040111);
inline constexpr std::int32_t classNotRegistered = static_cast<std::int32_t>(0x80040154);
inline constexpr std::int32_t registrationFailed = static_cast<std::int32_t>(0x80040201);
// The registry file cannot be read, or cannot be written.
inline constexpr std::int32_t registryRead = static_cast<std::int32_t>(0x80040150);
inline constexpr std::int32_t registryWrite = static_cast<std::int32_t>(0x80040151);
inline constexpr std::int32_t invalidCall = static_cast<std::int32_t>(0x800A0005);
inline constexpr std::int32_t overflow = static_cast<std::int32_t>(0x800A0006);
inline constexpr std::int32_t subscriptOutOfRange = static_cast<std::int32_t>(0x800A0009);
inline constexpr std::int32_t typeMismatch = static_cast<std::int32_t>(0x800A000D);
inline constexpr std::int32_t fileNotFound = static_cast<std::int32_t>(0x800A0035);
inline constexpr std::int32_t objectNotSet = static_cast<std::int32_t>(0x800A005B);
inline constexpr std::int32_t invalidPropertyValue = static_cast<std::int32_t>(0x800A017C);
inline constexpr std::int32_t memberNotFound = static_cast<std::int32_t>(0x800A01B6);
inline constexpr std::int32_t wrongArguments = static_cast<std::int32_t>(0x800A01C2);
inline constexpr std::int32_t moduleLoad = static_cast<std::int32_t>(0x800A0030);
// Errors raised by a host object about its own rules (a channel out of range, ...).
inline constexpr std::int32_t hostError = static_cast<std::int32_t>(0x80040300);
}  // namespace codes

// The one error type of the component model. It travels across the module
// boundary as an exception: host and modules share this library and its
// type information.
class KELVO_COM_API Error : public std::runtime_error {
 public:
  Error(std::int32_t code, const std::string& description);
  ~Error() override;

  std::int32_t code() const noexcept { return code_; }
  const char* description() const noexcept { return what(); }

  static Error overflow();
  static Error typeMismatch();
  static Error objectNotSet();
  static Error memberNotFound(std::string_view member);
  static Error wrongArguments(std::string_view member, std::string_view detail);
  static Error noInterface();
  static Error invalidPropertyValue();
  static Error subscriptOutOfRange();

 private:
  std::int32_t code_;
};

// A module's entry points answer with result codes only; the error behind a
// failing code is left here for the caller, one per thread, the way the
// classic error-information object travels beside a result code.
KELVO_COM_API void setEntryPointError(const Error& error);
// The error left since the last take, if any; takes it away.
KELVO_COM_API std::optional<Error> takeEntryPointError() noexcept;

}  // namespace kelvo::com
