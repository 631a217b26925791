#include "host/scenario_runner/isolation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "host/scenario_runner/process_bounds.h"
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

std::string waitStatusText(int status) {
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

// In the child, right after the fork. The child joins the run's bounds,
// leads a process group of its own, so that it and whatever it starts can
// be ended together, and dies with the runner, even a killed one. Its
// progress goes on the run's page, its standard output on the runner's
// standard error, and it has the signal dispositions of a fresh program;
// then it runs `body` and ends with its status, never returning into the
// runner's code.
[[noreturn]] void becomeChild(const ChildBody& body, const PassingSignalsOn& passing,
                              ProgressPage& page, const ProcessBounds& bounds, pid_t runner) {
  if (!bounds.join()) ::_exit(126);
  if (::setpgid(0, 0) != 0 || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ::_exit(127);
  // The runner may have gone before the death signal was armed.
  if (::getppid() != runner) ::_exit(127);
  page.takeInChild();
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

// This process's children now, from /proc: the runner is the subreaper of
// its runs, so a process a run left behind becomes one of them.
std::set<pid_t> childrenOfThisProcess() {
  std::set<pid_t> children;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream list(task.path() / "children");
    for (pid_t pid = 0; list >> pid;) children.insert(pid);
  }
  return children;
}

// While it lives, the process is the subreaper of what its runs start.
class Subreaper {
 public:
  Subreaper() {
    int was = 0;
    if (::prctl(PR_GET_CHILD_SUBREAPER, &was) != 0 || ::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
      throwErrno("becoming the subreaper of the scenario's processes");
    }
    was_ = was != 0;
  }
  ~Subreaper() {
    if (!was_) ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  }
  Subreaper(const Subreaper&) = delete;
  Subreaper& operator=(const Subreaper&) = delete;

 private:
  bool was_ = false;
};

// Ends and reaps every child of this process not in `before`, until none is
// left (a child ended hands its own children on to this one), and answers
// how many there were.
std::size_t endOrphans(const std::set<pid_t>& before) {
  std::set<pid_t> ended;
  for (;;) {
    std::vector<pid_t> orphans;
    for (const pid_t pid : childrenOfThisProcess()) {
      if (before.count(pid) == 0) orphans.push_back(pid);
    }
    if (orphans.empty()) return ended.size();
    for (const pid_t pid : orphans) {
      // One that has ended already (a zombie) was not left running.
      if (!waitsToBeReaped(pid)) ended.insert(pid);
      ::kill(pid, SIGKILL);
    }
    for (const pid_t pid : orphans) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
}

// Waits for the child's end until the deadline, watching its bounds.
class Child {
 public:
  Child(pid_t pid, const ProcessBounds& bounds) : pid_(pid), bounds_(bounds) {
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd_ < 0) throwErrno("watching the scenario's process");
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    ::close(pidfd_);
    if (!status_) {
      ::kill(-pid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }

  // The wait status; nothing when the child was still running at the
  // deadline, had passed a bound or was stopped by the watch (then `end`
  // says which).
  std::optional<int> wait(Clock::time_point deadline, const ChildWatch& watch, ChildEnd& end) {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{pidfd_, POLLIN, 0};
      // A child past a bound may wait for ever on what it cannot get.
      const int r = ::poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 20)));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) throwErrno("waiting for the scenario's process");
      if (r == 0) {
        if ((end.passedBound = bounds_.passed())) return std::nullopt;
        if (watch && (end.watched = watch())) return std::nullopt;
        continue;
      }
      int status = 0;
      const pid_t done = ::waitpid(pid_, &status, 0);
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) throwErrno("waiting for the scenario's process");
      return status_ = status;
    }
  }

 private:
  pid_t pid_;
  const ProcessBounds& bounds_;
  int pidfd_ = -1;
  std::optional<int> status_;
};

}  // namespace

std::string limitText(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " s";
  return std::to_string(limit.count()) + " ms";
}

std::string ChildEnd::statusText() const {
  return waitStatusText(status);
}

ChildEnd runChildProcess(const ChildBody& body, std::chrono::milliseconds limit,
                         const ChildWatch& watch) {
  ChildEnd end;
  // The fork copies only this thread: a lock another thread held would stay
  // held in the child for ever.
  if (const int threads = threadCount(); threads != 1) {
    end.how = ChildEnd::How::NotStarted;
    end.threads = threads;
    return end;
  }
  ProgressPage page;
  const ProcessBounds bounds;
  end.unbounded = bounds.unbounded();
  const Subreaper subreaper;
  const std::set<pid_t> before = childrenOfThisProcess();
  const Clock::time_point deadline = Clock::now() + limit;
  PassingSignalsOn passing;
  const pid_t runner = ::getpid();
  // What the runner has written but not yet sent would else go out twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throwErrno("starting the scenario's process");
  if (pid == 0) becomeChild(body, passing, page, bounds, runner);
  // Set here too: the signal may come before the child has set it.
  ::setpgid(pid, pid);
  passing.to(pid);
  {
    Child child(pid, bounds);
    const std::optional<int> status = child.wait(deadline, watch, end);
    if (status) {
      end.how = ChildEnd::How::Ended;
      end.status = *status;
    } else if (end.watched) {
      end.how = ChildEnd::How::Watched;
    } else {
      end.how = end.passedBound ? ChildEnd::How::PassedBound : ChildEnd::How::Stopped;
    }
  }
  end.leftBehind = bounds.endAll();
  end.leftBehind = std::max(end.leftBehind, endOrphans(before));
  if (!end.passedBound) end.passedBound = bounds.passed();
  if (end.passedBound) end.how = ChildEnd::How::PassedBound;
  end.progress = page.read();
  return end;
}

Verdict runIsolated(const ChildBody& body, std::chrono::milliseconds limit,
                    ProgressReader* progress) {
  const ChildEnd end = runChildProcess(body, limit);
  if (progress) *progress = end.progress;
  const int line = end.progress.lastLine();
  if (end.how == ChildEnd::How::NotStarted) {
    return Verdict::fail(
        0, "expected a runner of one thread, got " + std::to_string(end.threads) + " threads");
  }
  if (end.progress.overwritten()) {
    return Verdict::fail(0, "expected the scenario's progress, got its page written over");
  }
  if (end.how == ChildEnd::How::PassedBound) {
    return Verdict::fail(
        line, "expected the scenario to keep to " + *end.passedBound + ", got more (stopped)");
  }
  if (end.how == ChildEnd::How::Watched) return Verdict::fail(line, *end.watched);
  if (end.how == ChildEnd::How::Stopped) {
    return Verdict::fail(line,
                         "expected an end within " + limitText(limit) + ", got none (stopped)");
  }
  const std::optional<Verdict>& verdict = end.progress.verdict();
  if (!verdict) {
    return Verdict::fail(line, "expected the scenario to run to its end, got " + end.statusText());
  }
  const bool cleanExit = WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0;
  if (verdict->passed && !cleanExit) {
    return Verdict::fail(0, "expected a clean end after the last line, got " + end.statusText());
  }
  if (verdict->passed && end.leftBehind > 0) {
    return Verdict::fail(0, "expected no process left once the scenario ended, got " +
                                std::to_string(end.leftBehind) + " (ended by the runner)");
  }
  return *verdict;
}

}  // namespace kelvo::scenario
