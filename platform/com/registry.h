#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/error.h"
#include "platform/com/export.h"
#include "platform/com/guid.h"

namespace kelvo::com {

// The component registry that modules write in DllRegisterServer: class id
// to module path, programmatic id to class id, type library to module path.
// Kept as keys and values in a text file the host names, one
// "key=value" line each, sorted. A save writes the whole new text to a
// temporary file beside the old one first, so a failed save (a full disk)
// leaves the earlier file intact, then renames it over the old one; a file
// with more than one hard link, or one whose owner a rename would change
// (another user's file in a folder the saver may write), is instead written
// through in place, so every name of it keeps its contents and the file its
// owner. A file that is a symbolic link is saved to the link's target. The
// file keeps its owner, group and permissions, its comment and blank lines
// (each with the key that follows it, or at the end) and its line ends (LF,
// or CR LF when its first line has them). Keys ignore the case of letters,
// as class ids and programmatic ids do; values keep it. A file that holds
// one key twice, in any letter case, is refused.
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

  // Writes the file (see above); fails with an error naming the file.
  void save() const;
  // The file's text as save() writes it.
  std::string text() const;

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
  // The file's comment and blank lines: those before the first key, those
  // before each key, those after the last.
  std::vector<std::string> leading_;
  std::map<std::string, std::vector<std::string>, KeyLess> commentsBefore_;
  std::vector<std::string> trailing_;
  bool crlf_ = false;
};

// An advisory lock (flock) on a lock file beside the registry file (the
// link's target for a link), "FILE.lock", made when missing, held while the
// object lives: a read, change and save of the registry under it cannot
// interleave with another process's. A lock file needs only what a save
// needs, a folder the process may write (mode 0300 will do). The registry's
// own reads and saves take no lock; a process that changes the file takes
// this one around the whole change. Blocks until the lock is free; fails
// with an error naming the file when the lock file cannot be opened.
class KELVO_COM_API RegistryLock {
 public:
  explicit RegistryLock(const std::string& file);
  ~RegistryLock();
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace kelvo::com
