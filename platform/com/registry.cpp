#include "platform/com/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/com/error.h"

namespace com {

namespace {

Error fileError(const std::string& file, const std::string& what) {
  return Error(codes::fail, file + ": " + what);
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

}  // namespace

Registry& Registry::process() {
  static Registry registry;
  return registry;
}

void Registry::open(const std::string& file) {
  std::map<std::string, std::string> entries;
  // Only a file that is not there is an empty registry: one that is there
  // but cannot be read would be replaced by the next save.
  struct stat st {};
  const bool exists = ::stat(file.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    throw fileError(file, std::string("cannot be read: ") + std::strerror(errno));
  }
  if (exists && !S_ISREG(st.st_mode)) throw fileError(file, "is not a file");
  if (exists) {
    std::ifstream in(file);
    if (!in) throw fileError(file, std::string("cannot be read: ") + std::strerror(errno));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      const auto eq = line.find('=');
      if (eq == std::string::npos || eq == 0) {
        throw fileError(file, "line " + std::to_string(number) + ": expected key=value");
      }
      entries[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (in.bad()) throw fileError(file, "cannot be read");
  }
  file_ = file;
  entries_ = std::move(entries);
}

std::optional<std::string> Registry::value(const std::string& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void Registry::set(const std::string& key, const std::string& value) {
  if (key.empty() || key[0] == '#' || key.find_first_of("=\n") != std::string::npos ||
      value.find('\n') != std::string::npos) {
    throw Error(codes::invalidCall, "Registry: invalid key or value: " + key);
  }
  entries_[key] = value;
}

void Registry::removeTree(const std::string& key) {
  entries_.erase(key);
  const std::string prefix = key + "/";
  for (auto it = entries_.lower_bound(prefix);
       it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
    it = entries_.erase(it);
  }
}

std::vector<std::string> Registry::keysUnder(const std::string& prefix) const {
  std::vector<std::string> keys;
  for (auto it = entries_.lower_bound(prefix);
       it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    keys.push_back(it->first);
  }
  return keys;
}

void Registry::save() const {
  if (file_.empty()) return;
  std::ostringstream out;
  out << "# component registry\n";
  for (const auto& [k, v] : entries_) out << k << '=' << v << '\n';
  const std::string data = out.str();

  const std::string temp = file_ + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw fileError(file_, std::string("cannot be written: ") + std::strerror(errno));
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) {
    const int err = written ? errno : savedErrno;
    ::unlink(temp.c_str());
    throw fileError(file_, std::string("cannot be written: ") + std::strerror(err));
  }
}

std::optional<std::string> Registry::modulePathOf(const Guid& clsid) const {
  return value("CLSID/" + clsid.toString() + "/InprocServer32");
}

std::optional<Guid> Registry::classOfProgId(const std::string& progId) const {
  const auto v = value("ProgID/" + progId + "/CLSID");
  if (!v) return std::nullopt;
  return Guid::tryParse(*v);
}

std::vector<Guid> Registry::classesOfModule(const std::string& modulePath) const {
  std::vector<Guid> out;
  for (const auto& [k, v] : entries_) {
    constexpr std::string_view suffix = "/InprocServer32";
    if (k.rfind("CLSID/", 0) == 0 && k.size() > suffix.size() &&
        k.compare(k.size() - suffix.size(), suffix.size(), suffix) == 0 && v == modulePath) {
      if (auto g = Guid::tryParse(k.substr(6, k.size() - 6 - suffix.size()))) out.push_back(*g);
    }
  }
  return out;
}

}  // namespace com
