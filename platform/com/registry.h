#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/error.h"
#include "platform/com/export.h"
#include "platform/com/guid.h"

namespace com {

// The component registry that modules write in DllRegisterServer: class id
// to module path, programmatic id to class id, type library to module path.
// Kept as keys and values in a text file the host names, one
// "key=value" line each, sorted; saved atomically (a temporary file beside
// it renamed over the old one), so a failed save leaves the earlier file
// intact. A file that is a symbolic link is saved to the link's target, and
// the file keeps its permissions. Keys ignore the case of letters, as class
// ids and programmatic ids do; values keep it. Lines may end in CR LF.
//
// Keys used:
//   CLSID/{clsid}/InprocServer32 = module path
//   CLSID/{clsid}/ProgID         = programmatic id
//   CLSID/{clsid}/TypeLib        = {libid}
//   ProgID/<progid>/CLSID        = {clsid}
//   TypeLib/{libid}/<ver>        = help string
//   TypeLib/{libid}/<ver>/path   = module path
// Letter case aside, as ASCII.
struct KELVO_COM_API KeyLess {
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

class KELVO_COM_API Registry {
 public:
  // The process's registry. Until open() names a file it lives in memory only.
  static Registry& process();

  // Reads the file (a missing file is an empty registry); later saves go there.
  // Fails with an error naming the file and the line for malformed content.
  void open(const std::string& file);
  const std::string& file() const noexcept { return file_; }

  std::optional<std::string> value(const std::string& key) const;
  // Fails for a key the file cannot hold (empty, starting with '#', with '='
  // or a line break) and for a value with a line break (LF or CR).
  void set(const std::string& key, const std::string& value);
  // Removes the key and every key below it ("key/...").
  void removeTree(const std::string& key);
  std::vector<std::string> keysUnder(const std::string& prefix) const;

  // Writes the file atomically; fails with an error naming the file.
  void save() const;

  // Convenience readers.
  std::optional<Guid> classOfProgId(const std::string& progId) const;
  // Every class registered for this module file: a path registered that
  // names the same file (spelt otherwise, or through a symbolic link)
  // counts as this one.
  std::vector<Guid> classesOfModule(const std::string& modulePath) const;
  // Every module path registered for a class, each once, sorted.
  std::vector<std::string> modulePaths() const;

 private:
  std::string file_;
  std::map<std::string, std::string, KeyLess> entries_;
};

// An advisory lock (flock) on the folder that holds the registry file (the
// link's target for a link), held while the object lives: a read, change
// and save of the registry under it cannot interleave with another
// process's. The registry's own reads and saves take no lock; a process
// that changes the file takes this one around the whole change. Blocks until
// the lock is free; fails with an error naming the file when the folder
// cannot be opened.
class KELVO_COM_API RegistryLock {
 public:
  explicit RegistryLock(const std::string& file);
  ~RegistryLock();
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace com
