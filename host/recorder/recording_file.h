#pragma once

// The file a recording grows in, act by act: whatever the session did up
// to any moment is on disk and replays, also when the process is killed or
// the plug-in crashes it. Each update keeps the lines that are final and
// replaces the last act's lines (its expectations come as it runs); a
// write is handed to the system at once (a killed process loses nothing it
// wrote). A write that fails (a full disk) cuts the file back to the lines
// written whole and ends the writing, so the file is always a valid
// recording of what came before.

#include <sys/types.h>

#include <optional>
#include <span>
#include <string>

namespace kelvo::recorder {

class RecordingFile {
 public:
  // Replaces `file` (a path as the bytes the system takes; a symbolic link
  // there is replaced itself, its target untouched) with a recording that
  // holds only its first line. Fails with com::WriteFailure when it cannot
  // (a folder under that name, a missing folder, no write access).
  explicit RecordingFile(const std::string& file);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  const std::string& name() const { return name_; }
  // `kept` follow the lines kept so far, for good; `last` replace the last
  // lines of the update before.
  void update(std::span<const std::string> kept, std::span<const std::string> last);
  // Ends the recording as it stands, synced to the disk. Answers the
  // problem when a write failed, now or before: the file then holds the
  // recording up to the last line written whole.
  std::optional<std::string> finish();

 private:
  // Writes `text` after the last lines; answers 0, or the error with the
  // file cut back to where the write began.
  int append(const std::string& text);
  void fail(int error);

  std::string name_;
  int fd_ = -1;
  off_t kept_ = 0;    // where the last lines begin
  std::string last_;  // the last lines, as written
  std::optional<std::string> failure_;
};

}  // namespace kelvo::recorder
