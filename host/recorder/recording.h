#pragma once

// kelvo-host's recording of its session: the start-up (Init, Enable, the
// tool windows loaded and shown) is always recorded, so that a recording
// begun later from the Tools menu starts from the same fresh host a replay
// makes; `--record FILE` records into the file from the start on, act by
// act (host/recorder/recording_file.h).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/recorder/recording_file.h"
#include "host/recorder/session_recorder.h"

namespace kelvo::recorder {

class Recording {
 public:
  // Records the start-up from now on (after the modules are loaded); with
  // `file`, into it.
  explicit Recording(host::Host& host, std::shared_ptr<RecordingFile> file = {});

  // The start-up has ended: without a file only its statements are kept,
  // for a later start().
  void startedUp();

  bool active() const { return recorder_ && file_; }
  // A recording into `file` from now on, after the start-up's statements.
  // Fails with a host error when the file cannot be written.
  void start(const std::string& file);
  // Ends the recording: the file finished in place. Answers the problem
  // when a write failed (the file then holds the recording up to it).
  std::optional<std::string> stop();

 private:
  host::Host& host_;
  std::vector<std::string> startUp_;
  std::shared_ptr<RecordingFile> file_;
  std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace kelvo::recorder
