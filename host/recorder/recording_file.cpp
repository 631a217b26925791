#include "host/recorder/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/com/whole_file.h"

namespace kelvo::recorder {

namespace {

constexpr const char* firstLine =
    "# Recorded by kelvo-host; replay with kelvo-host --headless --script.\n";

std::string textOf(std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\n");
  return text;
}

}  // namespace

RecordingFile::RecordingFile(const std::string& file) : name_(file) {
  // A new file beside the name, renamed over it once it holds the first
  // line: the name then leads to this file, never through a link.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  const std::string temporary = (parent / (".recording-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(counter.fetch_add(1)) + ".tmp"))
                                    .string();
  fd_ = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) throw com::WriteFailure(file, errno);
  int error = append(firstLine);
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::close(fd_);
    ::unlink(temporary.c_str());
    throw com::WriteFailure(file, error);
  }
  kept_ = static_cast<off_t>(std::strlen(firstLine));
}

RecordingFile::~RecordingFile() {
  if (fd_ >= 0) ::close(fd_);
}

int RecordingFile::append(const std::string& text) {
  const off_t end = kept_ + static_cast<off_t>(last_.size());
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n =
        ::pwrite(fd_, text.data() + done, text.size() - done, end + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      // Only whole lines stay: cut back to where this write began.
      return ::ftruncate(fd_, end) == 0 ? error : errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void RecordingFile::fail(int error) {
  failure_ = name_ + ": cannot be written: " + std::strerror(error) +
             "; the recording holds the session up to then";
}

void RecordingFile::update(std::span<const std::string> kept, std::span<const std::string> last) {
  if (failure_) return;
  const std::string keptText = textOf(kept);
  const std::string next = keptText + textOf(last);
  std::string before;
  if (!next.starts_with(last_)) {
    // The last act changed (typing went on): its old lines go first, so a
    // process killed in between leaves the lines kept, whole.
    if (::ftruncate(fd_, kept_) != 0) return fail(errno);
    before = std::exchange(last_, {});
  }
  // What is new after the last lines as they were (an act's expectations
  // after its statement).
  if (const int error = append(next.substr(last_.size()))) {
    // The file as it was before this update, where the space it freed
    // takes the old lines again.
    if (!before.empty() && append(before) == 0) last_ = std::move(before);
    return fail(error);
  }
  kept_ += static_cast<off_t>(keptText.size());
  last_ = next.substr(keptText.size());
}

std::optional<std::string> RecordingFile::finish() {
  if (fd_ < 0) return failure_;
  if (::fsync(fd_) != 0 && !failure_) fail(errno);
  if (::close(fd_) != 0 && !failure_) fail(errno);
  fd_ = -1;
  return failure_;
}

}  // namespace kelvo::recorder
