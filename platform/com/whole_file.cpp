#include "platform/com/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kelvo::com {

namespace {

// A temporary name in the file's folder, short enough for any legal file
// name beside it.
std::string temporaryBeside(const std::string& file) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  const std::string name =
      ".output-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
  return (parent.empty() ? std::filesystem::path(name) : parent / name).string();
}

// Writes all of `data` to fd; false with errno set on any failure.
bool writeEvery(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

WriteFailure::WriteFailure(const std::string& file, int error)
    : std::runtime_error(file + ": cannot be written: " + std::strerror(error)), error_(error) {}

void writeWholeFile(const std::string& file, std::string_view data) {
  const std::string temporary = temporaryBeside(file);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw WriteFailure(file, errno);
  bool written = writeEvery(fd, data) && ::fsync(fd) == 0;
  int error = errno;
  // A file system may report a failed write only when the file is closed.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    throw WriteFailure(file, error);
  }
}

}  // namespace kelvo::com
