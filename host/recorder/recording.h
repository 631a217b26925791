#pragma once

// kelvo-host's recording of its session: the start-up (Init, Enable, the
// tool windows loaded and shown) is always recorded, so that a recording
// begun later from the Tools menu starts from the same fresh host a replay
// makes; `--record FILE` keeps recording from there on.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/recorder/session_recorder.h"

namespace kelvo::recorder {

class Recording {
 public:
  // Records the start-up from now on (after the modules are loaded).
  explicit Recording(host::Host& host);

  // The start-up has ended: with `file` the recording goes on into it,
  // else only the start-up's statements are kept for a later start().
  void startedUp(const std::optional<std::string>& file);

  bool active() const { return recorder_ && file_; }
  const std::optional<std::string>& file() const { return file_; }
  // A recording into `file` from now on, after the start-up's statements.
  void start(const std::string& file);
  // Writes the recording and ends it; answers the problem when the file
  // cannot be written (the recording then goes on, so nothing is lost).
  std::optional<std::string> stop();

 private:
  host::Host& host_;
  std::vector<std::string> startUp_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::optional<std::string> file_;
};

}  // namespace kelvo::recorder
