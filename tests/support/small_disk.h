#pragma once

// A 64 KiB file system of the test's own, for what a full disk does to a
// writer: a tmpfs mounted in a mount namespace that a child process keeps
// (`unshare`, in a user namespace when the test is not root), reached from
// outside through that process's root (/proc/PID/root/...). Nothing is
// mounted where anyone else sees it. When the machine cannot make one,
// `unavailable()` says why and the test skips.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace kelvo::testing {

class SmallDisk {
 public:
  SmallDisk() {
    const std::string script = "mount -t tmpfs -o size=64k kelvo-small-disk '" +
                               mountPoint_.path().string() + "' && echo ready && exec sleep 100000";
    int pipe[2];
    if (::pipe(pipe) != 0) {
      why_ = "no pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<std::string> words{"unshare", ::geteuid() == 0 ? "-m" : "-rm", "sh", "-c", script};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "unshare", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    char ready[6] = {};
    const bool up = spawned == 0 && ::read(pipe[0], ready, 5) == 5 && std::string(ready) == "ready";
    ::close(pipe[0]);
    if (spawned != 0) pid_ = 0;
    if (!up) {
      why_ = "no tmpfs can be mounted in a mount namespace here (unshare -m, mount -t tmpfs)";
      return;
    }
    path_ = "/proc/" + std::to_string(pid_) + "/root" + mountPoint_.path().string();
  }
  ~SmallDisk() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Why there is no small disk; nothing when there is one.
  const std::optional<std::string>& unavailable() const noexcept { return why_; }
  // The file system's root as this process reaches it.
  const std::filesystem::path& path() const noexcept { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Takes all the space that is left, into a file of its own.
  void fill() const {
    const int fd = ::open(file(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string block(4096, 'x');
    std::size_t size = block.size();
    while (size > 0) {
      if (::write(fd, block.data(), size) < 0) size /= 2;
    }
    ::close(fd);
  }

 private:
  TempDir mountPoint_{"kelvo-small-disk"};
  pid_t pid_ = 0;
  std::filesystem::path path_;
  std::optional<std::string> why_;
};

}  // namespace kelvo::testing
