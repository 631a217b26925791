#include "host/state/module_call.h"

#include <unistd.h>

#include <array>

namespace kelvo::host {

namespace {

// The innermost call; read by signal handlers, so written as one store.
const ModuleCall* volatile current = nullptr;

}  // namespace

ModuleCall::ModuleCall(const std::string& module, std::string_view object,
                       std::string_view member) noexcept
    : module_(&module), object_(object), member_(member), outer_(current) {
  current = this;
}

ModuleCall::~ModuleCall() {
  current = outer_;
}

void writeModuleEnd(std::string_view how) noexcept {
  const ModuleCall* call = current;
  if (!call) return;
  const std::array<std::string_view, 8> parts{"kelvo-host: ",
                                              *call->module_,
                                              " ended the host in ",
                                              call->object_,
                                              ".",
                                              call->member_,
                                              ": ",
                                              how};
  // One write, so that the line is not torn by other output.
  char line[4096];
  std::size_t size = 0;
  constexpr char hex[] = "0123456789abcdef";
  for (const std::string_view part : parts) {
    for (const char c : part) {
      if (size + 5 >= sizeof line) break;
      const auto byte = static_cast<unsigned char>(c);
      // Control characters as escapes, as every line of the host shows them.
      if (byte < 0x20 || byte == 0x7f) {
        line[size++] = '\\';
        line[size++] = 'x';
        line[size++] = hex[byte >> 4];
        line[size++] = hex[byte & 0xf];
      } else {
        line[size++] = c;
      }
    }
  }
  line[size++] = '\n';
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(STDERR_FILENO, line + done, size - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace kelvo::host
