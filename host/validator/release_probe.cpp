#include "host/validator/release_probe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

// The probe's exit status when the object answered an IUnknown not its own.
constexpr int otherIdentity = 3;

}  // namespace

std::optional<std::string> deadAfterRelease(com::Unknown& object, const com::Unknown* identity) {
  const pid_t probe = ::fork();
  if (probe < 0) {
    throw com::Error(com::codes::hostError,
                     std::string("no probe process could be forked: ") + std::strerror(errno));
  }
  if (probe == 0) {
    // The answer's reference dies with the probe.
    const void* answer = object.queryInterface(com::Unknown::iid);
    ::_exit(answer == identity ? 0 : otherIdentity);
  }
  int status = 0;
  while (::waitpid(probe, &status, 0) < 0) {
    if (errno != EINTR) {
      throw com::Error(com::codes::hostError,
                       std::string("the probe process was lost: ") + std::strerror(errno));
    }
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "ended with signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }
  if (WEXITSTATUS(status) == 0) return std::nullopt;
  if (WEXITSTATUS(status) == otherIdentity) return std::string("answered another IUnknown");
  // The address sanitizer's report of the read of freed memory ends so.
  return "ended with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace kelvo::validator
