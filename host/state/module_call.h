#pragma once

// Which module's code the host runs now: a call into a module (an entry
// point, an object it made) or its load, kept where a handler of a fatal
// signal or of exit() can read it without allocating, so that a module
// that ends the host process is named with the member it was in.

#include <string>
#include <string_view>

namespace kelvo::host {

// While it lives, the host is in `object`.`member` of `module`; guards
// nest, the innermost is the one named. The texts must outlive the guard.
class ModuleCall {
 public:
  ModuleCall(const std::string& module, std::string_view object, std::string_view member) noexcept;
  ~ModuleCall();
  ModuleCall(const ModuleCall&) = delete;
  ModuleCall& operator=(const ModuleCall&) = delete;

 private:
  const std::string* module_;
  std::string_view object_;
  std::string_view member_;
  const ModuleCall* outer_;
  friend void writeModuleEnd(std::string_view how) noexcept;
};

// When the host is in a module, writes "kelvo-host: MODULE ended the host
// in OBJECT.MEMBER: HOW" as one line to standard error, with write(2) only:
// safe in a signal handler.
void writeModuleEnd(std::string_view how) noexcept;

}  // namespace kelvo::host
