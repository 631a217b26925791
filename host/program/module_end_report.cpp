#include "host/program/module_end_report.h"

#include <signal.h>
#include <string.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/state/module_call.h"
#include "platform/com/error.h"

namespace kelvo::host {

namespace {

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};

// "signal 11 (Segmentation fault)", made without allocating.
extern "C" void onFatalSignal(int signal) {
  char text[96] = "signal ";
  std::size_t size = 7;
  char digits[12];
  std::size_t n = 0;
  for (int v = signal; v > 0 || n == 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
  while (n > 0) text[size++] = digits[--n];
  const char* description = ::sigdescr_np(signal);
  if (description) {
    text[size++] = ' ';
    text[size++] = '(';
    for (const char* c = description; *c && size + 2 < sizeof text; ++c) text[size++] = *c;
    text[size++] = ')';
  }
  writeModuleEnd(std::string_view(text, size));
  // The handler was reset on entry: the signal now ends the process as it
  // would have without it.
  ::raise(signal);
}

extern "C" void onExit() {
  writeModuleEnd("exit()");
}

}  // namespace

void reportModuleEnds() {
  // A stack overflow in a module still runs the handler.
  static std::array<char, 64 * 1024> stack;
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  bool installed = ::sigaltstack(&alternate, nullptr) == 0;
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (const int signal : fatalSignals) {
    installed = installed && ::sigaction(signal, &action, nullptr) == 0;
  }
  installed = installed && std::atexit(onExit) == 0;
  if (!installed) {
    throw com::Error(
        com::codes::fail,
        std::string("the handlers of a module's end cannot be installed: ") + std::strerror(errno));
  }
}

}  // namespace kelvo::host
