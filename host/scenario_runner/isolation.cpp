#include "host/scenario_runner/isolation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/scenario_runner/progress.h"

namespace kelvo::scenario {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void throwErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The threads of this process, from /proc/self/status.
int threadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  throw std::runtime_error("/proc/self/status names no thread count");
}

std::string limitText(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " s";
  return std::to_string(limit.count()) + " ms";
}

std::string statusText(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return "signal " + std::to_string(sig) + " (" + ::strsignal(sig) + ")";
  }
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The process group of the child running now, for the signal handlers.
volatile sig_atomic_t runningChild = 0;

// SIGTERM and SIGINT end the runner: they go on to the running child's
// group first, then end the runner as they would have without a handler.
extern "C" void passOn(int signal) {
  const pid_t child = runningChild;
  if (child > 0) ::kill(-child, signal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// While it lives, the signals that end the runner are passed on to `child`.
class PassingSignalsOn {
 public:
  PassingSignalsOn() {
    struct sigaction action {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, &previousTerm_);
    ::sigaction(SIGINT, &action, &previousInt_);
  }
  ~PassingSignalsOn() {
    runningChild = 0;
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    ::sigaction(SIGINT, &previousInt_, nullptr);
  }
  PassingSignalsOn(const PassingSignalsOn&) = delete;
  PassingSignalsOn& operator=(const PassingSignalsOn&) = delete;

  void to(pid_t child) noexcept { runningChild = child; }

  // In the child: the dispositions a freshly started program would have,
  // default unless the runner had been told to ignore them.
  void leaveToChild() const noexcept {
    fresh(SIGTERM, previousTerm_);
    fresh(SIGINT, previousInt_);
  }

 private:
  static void fresh(int signal, const struct sigaction& previous) noexcept {
    ::signal(signal, previous.sa_handler == SIG_IGN ? SIG_IGN : SIG_DFL);
  }

  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

// In the child, right after the fork. The child leads a process group of
// its own, so that it and whatever it starts can be ended together, and
// dies with the runner, even a killed one. It has the progress channel as
// progressFd, its standard output on the runner's standard error, and the
// signal dispositions of a fresh program; then it runs `body` and ends with
// its status, never returning into the runner's code.
[[noreturn]] void becomeChild(const ChildBody& body, const PassingSignalsOn& passing, int readEnd,
                              int writeEnd, pid_t runner) {
  if (::setpgid(0, 0) != 0 || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ::_exit(127);
  // The runner may have gone before the death signal was armed.
  if (::getppid() != runner) ::_exit(127);
  ::close(readEnd);
  if (writeEnd == progressFd) {
    if (::fcntl(progressFd, F_SETFD, 0) < 0) ::_exit(127);
  } else if (::dup2(writeEnd, progressFd) < 0 || ::close(writeEnd) != 0) {
    ::_exit(127);
  }
  if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) ::_exit(127);
  passing.leaveToChild();
  int status = 70;
  try {
    status = body();
  } catch (const std::exception& e) {
    std::cerr << "kelvo-host: the scenario's process failed: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "kelvo-host: the scenario's process failed with an unknown exception" << std::endl;
  }
  std::exit(status);
}

class Child {
 public:
  Child(pid_t pid, int readEnd) : pid_(pid), readEnd_(readEnd) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (readEnd_ >= 0) ::close(readEnd_);
    if (!status_) {
      ::kill(-pid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }

  // Reads progress until the channel closes; false when the limit came first.
  bool readUntilClosed(ProgressReader& reader, Clock::time_point deadline) {
    std::string pending;
    char buffer[4096];
    for (;;) {
      if (!waitReadable(deadline)) return false;
      const ssize_t n = ::read(readEnd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throwErrno("reading the scenario's progress");
      if (n == 0) return true;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
        reader.feed(std::string_view(pending).substr(0, eol));
        pending.erase(0, eol + 1);
      }
    }
  }

  // The exit status, or nothing when the child is still running at the deadline.
  std::optional<int> waitForExit(Clock::time_point deadline) {
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) throwErrno("waiting for the scenario's process");
      if (r == pid_) return status_ = status;
      if (Clock::now() >= deadline) return std::nullopt;
      ::usleep(2000);
    }
  }

 private:
  bool waitReadable(Clock::time_point deadline) {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{readEnd_, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) throwErrno("waiting for the scenario's progress");
      if (r > 0) return true;
    }
  }

  pid_t pid_;
  int readEnd_;
  std::optional<int> status_;
};

}  // namespace

Verdict runIsolated(const ChildBody& body, std::chrono::milliseconds limit,
                    ProgressReader* progress) {
  // The fork copies only this thread: a lock another thread held would stay
  // held in the child for ever.
  if (const int threads = threadCount(); threads != 1) {
    return Verdict::fail(
        0, "expected a runner of one thread, got " + std::to_string(threads) + " threads");
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) < 0) throwErrno("creating the scenario's progress channel");
  const Clock::time_point deadline = Clock::now() + limit;
  PassingSignalsOn passing;
  const pid_t runner = ::getpid();
  // What the runner has written but not yet sent would else go out twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int error = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    errno = error;
    throwErrno("starting the scenario's process");
  }
  if (pid == 0) becomeChild(body, passing, fds[0], fds[1], runner);
  // Set here too: the signal may come before the child has set it.
  ::setpgid(pid, pid);
  passing.to(pid);
  ::close(fds[1]);

  Child child(pid, fds[0]);
  ProgressReader own;
  ProgressReader& reader = progress ? *progress : own;
  const bool closed = child.readUntilClosed(reader, deadline);
  const std::optional<int> status = closed ? child.waitForExit(deadline) : std::nullopt;
  if (!status) {
    return Verdict::fail(reader.lastLine(),
                         "expected an end within " + limitText(limit) + ", got none (stopped)");
  }
  if (!reader.verdict()) {
    return Verdict::fail(reader.lastLine(),
                         "expected the scenario to run to its end, got " + statusText(*status));
  }
  const bool cleanExit = WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  if (reader.verdict()->passed && !cleanExit) {
    return Verdict::fail(0, "expected a clean end after the last line, got " + statusText(*status));
  }
  return *reader.verdict();
}

}  // namespace kelvo::scenario
