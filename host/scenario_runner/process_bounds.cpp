/*
 * Puts a run's processes into Linux control groups that bound their number and memory, and ends
 * whatever is left of them. The constructor makes one v2 group or, failing that, a v1 group for
 * pids and one for memory, and records in unbounded_ why a bound is missing. A process enters
 * through join, and its descendants stay in the group with it. members, endAll and passed read the
 * state back from the group's files, so they work as long as the folders exist; the destructor
 * ends the members and removes the folders.
 */
#include "host/scenario_runner/process_bounds.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>

namespace kelvo::scenario {

namespace {

// For v1 the set holds the mount's whole option list, for example rw and memory, which does no
// harm because it is searched for controller names alone.
struct Mount {
  std::string point;
  bool v2 = false;
  std::set<std::string> controllers;  // of a v1 mount
};

// The control group mounts, from /proc/self/mountinfo.
std::vector<Mount> cgroupMounts() {
  std::vector<Mount> mounts;
  std::ifstream info("/proc/self/mountinfo");
  for (std::string line; std::getline(info, line);) {
    // The number of fields before the separator varies from line to line, so the type, source and
    // options are read from behind it rather than by a fixed position.
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::istringstream before(line.substr(0, dash));
    std::istringstream after(line.substr(dash + 3));
    std::string id, parent, device, root, point, type, source, options;
    before >> id >> parent >> device >> root >> point;
    after >> type >> source >> options;
    if (type != "cgroup" && type != "cgroup2") continue;
    Mount m{point, type == "cgroup2", {}};
    std::istringstream list(options);
    for (std::string o; std::getline(list, o, ',');) m.controllers.insert(o);
    mounts.push_back(std::move(m));
  }
  return mounts;
}

// This process's group in each hierarchy: "" for v2, else the controllers.
std::vector<std::pair<std::string, std::string>> ownGroups() {
  std::vector<std::pair<std::string, std::string>> groups;
  std::ifstream file("/proc/self/cgroup");
  for (std::string line; std::getline(file, line);) {
    // A line has three parts: 4:memory:/a gives memory and /a, and 0::/b gives an empty name and
    // /b. Further colons stay in the path.
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    groups.emplace_back(line.substr(first + 1, second - first - 1), line.substr(second + 1));
  }
  return groups;
}

// Opens without O_CREAT, so a control file the kernel does not offer is a failure. One write
// carries the whole value, and errno is kept across close for the caller's message.
bool writeFile(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int error = errno;
  ::close(fd);
  errno = error;
  return written;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The number after `key` at a line's start in a "key value" file.
std::uint64_t valueOf(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The blank after the key is part of the match, so oom_kill does not match a line that starts
    // with oom_kill_disable. A missing key or an unreadable file counts as 0.
    if (line.rfind(key + " ", 0) == 0) return std::stoull(line.substr(key.size() + 1));
  }
  return 0;
}

constexpr std::string_view runPrefix = "kelvo-run-";

// The process number lets a later runner see whose group it is, and the counter keeps several runs
// of one process apart: kelvo-run-1234-1, then kelvo-run-1234-2.
std::string runName() {
  static std::atomic<unsigned> runs{0};
  return std::string(runPrefix) + std::to_string(::getpid()) + "-" + std::to_string(++runs);
}

// Removes the empty groups of runners that have ended (one that was killed
// could not remove its own) from the folder the next group goes into.
void removeGroupsOfEndedRunners(const std::string& parent) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(runPrefix, 0) != 0) continue;
    // atol stops at the second dash, so kelvo-run-1234-2 gives 1234.
    const pid_t runner = static_cast<pid_t>(std::atol(name.c_str() + runPrefix.size()));
    // Signal 0 just asks whether the process exists. Any error but ESRCH, such as a lack of
    // permission, leaves the group alone, and rmdir refuses a group that still has processes.
    if (runner > 0 && ::kill(runner, 0) != 0 && errno == ESRCH) ::rmdir(entry.path().c_str());
  }
}

std::string errnoText() {
  return std::strerror(errno);
}

}  // namespace

// The state letter follows the command name, which stands in parentheses and may contain some
// itself, so the last one is searched for: in "12 (a) b) Z" that finds Z. A process that is gone
// gives false.
bool waitsToBeReaped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all;
  std::getline(stat, all);
  const std::size_t close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'Z';
}

// A quarter of the physical memory, but no more than maxMemory: with 4 GiB the quarter is 1 GiB.
// If the system does not tell its size, maxMemory applies.
std::uint64_t runMemoryBound() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return ProcessBounds::maxMemory;
  return std::min(ProcessBounds::maxMemory,
                  static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) / 4);
}

ProcessBounds::ProcessBounds() : memoryBytes_(runMemoryBound()) {
  const std::vector<Mount> mounts = cgroupMounts();
  const auto own = ownGroups();
  const std::string name = runName();
  std::string why;
  // v2 first: one group holds both bounds where the runner's own group
  // hands both controllers down.
  for (const auto& [controllers, path] : own) {
    if (!controllers.empty()) continue;
    for (const Mount& m : mounts) {
      if (!m.v2) continue;
      const std::string parent = m.point + path;
      const std::string handed = readFile(parent + "/cgroup.subtree_control");
      // Without both controllers handed down, a new group here would have no pids.max or
      // memory.max to write.
      if (handed.find("pids") == std::string::npos || handed.find("memory") == std::string::npos) {
        why = "the runner's cgroup v2 group hands down no pids and memory controllers";
        continue;
      }
      removeGroupsOfEndedRunners(parent);
      const std::string dir = parent + "/" + name;
      if (::mkdir(dir.c_str(), 0755) != 0) {
        why = dir + ": " + errnoText();
        continue;
      }
      // Recorded before the bounds are set, so the destructor removes the folder even when a write
      // below fails. The v1 branch is then skipped, and the failure is reported through why.
      groups_.push_back({dir, true, true});
      v2_ = true;
      if (!writeFile(dir + "/pids.max", std::to_string(maxTasks)) ||
          !writeFile(dir + "/memory.max", std::to_string(memoryBytes_)) ||
          !writeFile(dir + "/memory.swap.max", "0")) {
        why = dir + ": the bounds cannot be set: " + errnoText();
      }
      break;
    }
  }
  // Else the v1 pids and memory hierarchies, each with a group of its own.
  if (groups_.empty()) {
    std::vector<std::string> missing;
    for (const char* controller : {"pids", "memory"}) {
      std::string dir;
      for (const auto& [controllers, path] : own) {
        std::set<std::string> names;
        std::istringstream list(controllers);
        // Hierarchies can be shared, as in cpu,cpuacct, so the list is split and whole names are
        // compared.
        for (std::string c; std::getline(list, c, ',');) names.insert(c);
        if (names.count(controller) == 0) continue;
        for (const Mount& m : mounts) {
          if (!m.v2 && m.controllers.count(controller) != 0) dir = m.point + path;
        }
      }
      const bool pids = std::strcmp(controller, "pids") == 0;
      if (dir.empty()) {
        missing.push_back(std::string("no ") + controller + " hierarchy is mounted");
        continue;
      }
      removeGroupsOfEndedRunners(dir);
      dir += "/" + name;
      if (::mkdir(dir.c_str(), 0755) != 0) {
        missing.push_back(dir + ": " + errnoText());
        continue;
      }
      // The two flags say which bound this folder carries: the pids group has the first, the
      // memory group the second.
      groups_.push_back({dir, pids, !pids});
      // Where swap is counted, memory and swap together are bounded too.
      const std::string swap = dir + "/memory.memsw.limit_in_bytes";
      // The memory limit goes first, because the kernel refuses a limit for memory and swap
      // together that is below the one for memory.
      const bool set =
          pids ? writeFile(dir + "/pids.max", std::to_string(maxTasks))
               : writeFile(dir + "/memory.limit_in_bytes", std::to_string(memoryBytes_)) &&
                     (::access(swap.c_str(), F_OK) != 0 ||
                      writeFile(swap, std::to_string(memoryBytes_)));
      if (!set) missing.push_back(dir + ": the bound cannot be set: " + errnoText());
    }
    // The v2 hierarchy's reason counts only when v1 gives no bound either.
    if (missing.empty()) why.clear();
    for (const std::string& m : missing) why += (why.empty() ? "" : "; ") + m;
  }
  // A single v2 group satisfies both tests, while v1 needs its two groups. A group whose bound
  // could not be set still counts here, which is why the reason is looked at as well.
  const bool both =
      std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.pids; }) &&
      std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.memory; });
  if (!both || !why.empty()) unbounded_ = why.empty() ? "no cgroup can be made" : why;
}

// Members are ended first because a group with processes in it cannot be removed.
ProcessBounds::~ProcessBounds() {
  endAll();
  // Waits while the group is busy, for up to 1000 tries a millisecond apart; any other error gives
  // up on that folder at once.
  for (const Group& g : groups_) {
    // A group empties a moment after its last process was reaped.
    for (int tries = 0; ::rmdir(g.dir.c_str()) != 0 && errno == EBUSY && tries < 1000; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// Moves the calling process into each group by writing its own number, so the process to be
// bounded has to call it itself. False can mean that the first of two groups was already entered;
// without groups it answers true.
bool ProcessBounds::join() const noexcept {
  char pid[24];
  const int n = std::snprintf(pid, sizeof pid, "%d", static_cast<int>(::getpid()));
  for (const Group& g : groups_) {
    const std::string procs = g.dir + "/cgroup.procs";
    const int fd = ::open(procs.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, pid, static_cast<std::size_t>(n)) == n;
    ::close(fd);
    if (!written) return false;
  }
  return true;
}

// With v1 a process stands in both groups, and the set lists it once.
std::vector<pid_t> ProcessBounds::members() const {
  std::set<pid_t> all;
  for (const Group& g : groups_) {
    std::ifstream procs(g.dir + "/cgroup.procs");
    for (pid_t pid = 0; procs >> pid;) all.insert(pid);
  }
  return {all.begin(), all.end()};
}

// Repeats reading and killing until the groups are empty, since a member can start another process
// between the two. The result counts distinct processes that were not yet waiting to be reaped
// when seen, however many rounds they took.
std::size_t ProcessBounds::endAll() const {
  std::set<pid_t> ended;
  // Ended processes another one has still to reap leave the group once it
  // is ended too; those of a parent outside the run are given a moment.
  for (int onlyEnded = 0; onlyEnded < 1000;) {
    const std::vector<pid_t> left = members();
    if (left.empty()) break;
    bool running = false;
    for (const pid_t pid : left) {
      if (!waitsToBeReaped(pid)) {
        running = true;
        ended.insert(pid);
      }
      ::kill(pid, SIGKILL);
      // Reaps it where it is the runner's child (a subreaper's orphan).
      int status = 0;
      ::waitpid(pid, &status, WNOHANG);
    }
    // The limit counts rounds in a row with nothing but ended processes, about 0.2 seconds of
    // waiting at 200 microseconds each; a running one starts the count again.
    onlyEnded = running ? 0 : onlyEnded + 1;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return ended.size();
}

// Has to be asked before the destructor removes the folders. The process bound is tested before
// the memory bound within a group, and no answer means that no counter shows a hit.
std::optional<std::string> ProcessBounds::passed() const {
  for (const Group& g : groups_) {
    if (g.pids && valueOf(readFile(g.dir + "/pids.events"), "max") > 0) {
      return "its bound of " + std::to_string(maxTasks) + " processes and threads";
    }
    if (g.memory) {
      // The same counter lives in a different file for v1 and v2, which is what v2_ is kept for.
      const bool hit = v2_ ? valueOf(readFile(g.dir + "/memory.events"), "oom_kill") > 0
                           : valueOf(readFile(g.dir + "/memory.oom_control"), "oom_kill") > 0;
      // Shifting by 20 bits turns bytes into MiB: 1073741824 becomes 1024.
      if (hit) return "its memory bound of " + std::to_string(memoryBytes_ >> 20) + " MiB";
    }
  }
  return std::nullopt;
}

}  // namespace kelvo::scenario
