#include "platform/com/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/com/error.h"

namespace kelvo::com {

namespace {

// Closes the descriptor on every way out, throws included; a copy would close the same number
// twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const noexcept { return fd_; }

 private:
  int fd_;
};

// Taking errno as an argument saves it before building the message can change it.
Error unreadable(const std::string& path, int error) {
  return Error(error == ENOENT ? codes::fileNotFound : codes::fail,
               path + ": cannot be read: " + std::strerror(error));
}

}  // namespace

std::string readRegularFile(const std::string& path, std::size_t limit, const std::string& what) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) throw unreadable(path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw unreadable(path, errno);
  if (!S_ISREG(st.st_mode)) throw Error(codes::fail, path + ": is not a file");
  const auto tooLarge = [&] {
    return Error(codes::fail, path + ": larger than " + std::to_string(limit / (1024 * 1024)) +
                                  " MiB, too large for " + what);
  };
  if (static_cast<std::size_t>(st.st_size) > limit) throw tooLarge();
  // A file may grow while it is read: never more than one byte past the limit.
  std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    // An unchanged file leaves the spare byte free, so the next read returns 0 without growing the
    // buffer.
    if (done == data.size()) {
      if (data.size() > limit) throw tooLarge();
      // A reported size of 0 starts with 1 byte, then grows to 4098, capped at limit + 1.
      data.resize(std::min(limit + 1, data.size() * 2 + 4096));
    }
    const ssize_t n = ::read(fd.get(), data.data() + done, data.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) throw unreadable(path, errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > limit) throw tooLarge();
  data.resize(done);
  return data;
}

}  // namespace kelvo::com
