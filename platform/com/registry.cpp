#include "platform/com/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

#include "platform/com/error.h"
#include "platform/com/regular_file.h"
#include "platform/com/same_file.h"

namespace kelvo::com {

namespace {

namespace fs = std::filesystem;

// A registry with a few hundred modules is some ten kilobytes.
constexpr std::size_t maxRegistryBytes = 4 * 1024 * 1024;

Error readError(const std::string& file, const std::string& what) {
  return Error(codes::registryRead, file + ": " + what);
}

Error writeError(const std::string& file, int error) {
  return Error(codes::registryWrite, file + ": cannot be written: " + std::strerror(error));
}

char lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) noexcept {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

// The first line of a file a save makes.
const std::string header = "# component registry";

constexpr std::string_view classPrefix = "CLSID/";
constexpr std::string_view moduleSuffix = "/InprocServer32";

// "CLSID/<anything>/InprocServer32", letter case aside.
bool isModuleKey(std::string_view key) noexcept {
  return key.size() > classPrefix.size() + moduleSuffix.size() &&
         startsWithNoCase(key.substr(key.size() - moduleSuffix.size()), moduleSuffix);
}

// Writes all of `data` to fd; false on any failure.
bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `data` over the file at `path`, through its inode; false with
// `err` set on any failure.
bool writeInPlace(const std::string& path, const std::string& data, int& err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  const bool done = writeAll(fd, data) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
                    ::fsync(fd) == 0;
  if (!done) err = errno;
  ::close(fd);
  return done;
}

// The file a save writes: the path itself, or for a symbolic link (a chain
// of them) the file it leads to, which need not exist yet.
std::string savedFile(const std::string& file) {
  fs::path path = file;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path.string();
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) throw writeError(file, ec.value());
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw writeError(file, ELOOP);
}

std::string folderOf(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// A temporary name in the target's folder, short enough for any legal
// file name beside it.
std::string temporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return (fs::path(folder) / (".registry-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter.fetch_add(1)) + ".tmp"))
      .string();
}

}  // namespace

bool KeyLess::operator()(std::string_view a, std::string_view b) const noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = lower(a[i]);
    const char y = lower(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

Registry& Registry::process() {
  static Registry registry;
  return registry;
}

void Registry::open(const std::string& file) {
  std::map<std::string, std::string, KeyLess> entries;
  std::map<std::string, int, KeyLess> lineOf;
  std::map<std::string, std::vector<std::string>, KeyLess> commentsBefore;
  std::vector<std::string> leading, comments;
  bool crlf = false;
  // Only a file that is not there is an empty registry: one that is there
  // but cannot be read would be replaced by the next save.
  struct stat st {};
  const bool exists = ::stat(file.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    throw readError(file, std::string("cannot be read: ") + std::strerror(errno));
  }
  if (exists) {
    std::string text;
    try {
      text = readRegularFile(file, maxRegistryBytes, "a registry");
    } catch (const Error& e) {
      throw Error(codes::registryRead, e.description());
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // A file edited elsewhere may end its lines in CR LF; a save keeps that.
      if (number == 1) crlf = !line.empty() && line.back() == '\r';
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') {
        comments.push_back(line);
        continue;
      }
      const auto eq = line.find('=');
      if (eq == std::string::npos || eq == 0) {
        throw readError(file, "line " + std::to_string(number) + ": expected key=value");
      }
      const std::string key = line.substr(0, eq);
      if (const auto earlier = lineOf.find(key); earlier != lineOf.end()) {
        throw readError(file, "line " + std::to_string(number) + ": the key " + key +
                                  " is that of line " + std::to_string(earlier->second) +
                                  (earlier->first == key ? "" : " (" + earlier->first + ")") +
                                  ": keys are the same in any letter case");
      }
      lineOf.emplace(key, number);
      entries.emplace(key, line.substr(eq + 1));
      if (entries.size() == 1) {
        // The first key's comments are those after the last blank line;
        // what stands above it is the file's own head, as is the head a save
        // writes.
        const auto blank = std::find(comments.rbegin(), comments.rend(), std::string());
        auto own = comments.begin() + (comments.rend() - blank);
        if (own == comments.begin() && !comments.empty() && comments.front() == header) ++own;
        leading.assign(comments.begin(), own);
        if (own != comments.end()) commentsBefore.emplace(key, std::vector(own, comments.end()));
        comments.clear();
      } else if (!comments.empty()) {
        commentsBefore.emplace(key, std::exchange(comments, {}));
      }
    }
  }
  // A file of comments alone: they stand before whatever keys come.
  if (entries.empty()) leading = std::exchange(comments, {});
  file_ = file;
  entries_ = std::move(entries);
  leading_ = std::move(leading);
  commentsBefore_ = std::move(commentsBefore);
  trailing_ = std::move(comments);
  crlf_ = crlf;
}

std::optional<std::string> Registry::value(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void Registry::set(const std::string& key, const std::string& value) {
  if (key.empty() || key[0] == '#' || key.find_first_of("=\n\r") != std::string::npos ||
      value.find_first_of("\n\r") != std::string::npos) {
    throw Error(codes::invalidCall, "Registry: invalid key or value: " + key);
  }
  entries_[key] = value;
}

void Registry::removeTree(const std::string& key) {
  entries_.erase(key);
  const std::string prefix = key + "/";
  for (auto it = entries_.lower_bound(prefix);
       it != entries_.end() && startsWithNoCase(it->first, prefix);) {
    it = entries_.erase(it);
  }
}

std::vector<std::string> Registry::keysUnder(const std::string& prefix) const {
  std::vector<std::string> keys;
  for (auto it = entries_.lower_bound(prefix);
       it != entries_.end() && startsWithNoCase(it->first, prefix); ++it) {
    keys.push_back(it->first);
  }
  return keys;
}

std::string Registry::text() const {
  const char* end = crlf_ ? "\r\n" : "\n";
  std::string out;
  const auto lines = [&](const std::vector<std::string>& comments) {
    for (const std::string& c : comments) out.append(c).append(end);
  };
  if (leading_.empty()) out.append(header).append(end);
  lines(leading_);
  for (const auto& [k, v] : entries_) {
    if (const auto c = commentsBefore_.find(k); c != commentsBefore_.end()) lines(c->second);
    out.append(k).append("=").append(v).append(end);
  }
  lines(trailing_);
  return out;
}

void Registry::save() const {
  if (file_.empty()) return;
  const std::string data = text();

  const std::string target = savedFile(file_);
  struct stat earlier {};
  const bool replaces = ::stat(target.c_str(), &earlier) == 0;
  const std::string temp = temporaryName(folderOf(target));
  // A new file gets the usual permissions (0666 less the umask); one that
  // replaces another keeps that one's, and its owner and group where this
  // process may give them.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw writeError(file_, errno);
  bool owned = true;
  if (replaces && ::fchown(fd, earlier.st_uid, earlier.st_gid) != 0) owned = false;
  const bool written = (!replaces || ::fchmod(fd, earlier.st_mode & 07777) == 0) &&
                       writeAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  ::close(fd);
  if (written && replaces && (earlier.st_nlink > 1 || !owned)) {
    // Every name of the file, and its owner, stay with its inode. The whole
    // text was written elsewhere first, so a full disk fails before the file
    // is touched; that copy goes before the file grows, so the space it took
    // is there for the growth.
    ::unlink(temp.c_str());
    if (!writeInPlace(target, data, err)) throw writeError(file_, err);
    return;
  }
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    if (written) err = errno;
    ::unlink(temp.c_str());
    throw writeError(file_, err);
  }
}

std::optional<Guid> Registry::classOfProgId(const std::string& progId) const {
  const auto v = value("ProgID/" + progId + "/CLSID");
  if (!v) return std::nullopt;
  return Guid::tryParse(*v);
}

std::vector<Guid> Registry::classesOfModule(const std::string& modulePath) const {
  std::vector<Guid> out;
  for (const std::string& k : keysUnder(std::string(classPrefix))) {
    if (!isModuleKey(k) || !sameFile(entries_.at(k), modulePath)) continue;
    if (auto g = Guid::tryParse(
            k.substr(classPrefix.size(), k.size() - classPrefix.size() - moduleSuffix.size()))) {
      out.push_back(*g);
    }
  }
  return out;
}

std::vector<std::string> Registry::modulePaths() const {
  std::set<std::string> paths;
  for (const std::string& k : keysUnder(std::string(classPrefix))) {
    if (isModuleKey(k)) paths.insert(entries_.at(k));
  }
  return {paths.begin(), paths.end()};
}

RegistryLock::RegistryLock(const std::string& file) {
  const std::string lockFile = savedFile(file) + ".lock";
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0) {
    throw Error(codes::registryWrite, file + ": cannot be locked: " + std::strerror(errno));
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd_);
    throw Error(codes::registryWrite, file + ": cannot be locked: " + std::strerror(err));
  }
}

RegistryLock::~RegistryLock() {
  ::close(fd_);
}

}  // namespace kelvo::com
