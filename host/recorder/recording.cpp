/*
 * Owns the one recorder that watches the session and the file it writes to, and keeps the
 * start-up's lines to open later recordings with.
 */
#include "host/recorder/recording.h"

#include "platform/com/error.h"
#include "platform/com/whole_file.h"

namespace kelvo::recorder {

Recording::Recording(host::Host& host, std::shared_ptr<RecordingFile> file)
    : host_(host),
      file_(std::move(file)),
      recorder_(std::make_unique<SessionRecorder>(host, std::vector<std::string>{}, file_)) {}

void Recording::startedUp() {
  startUp_ = recorder_->lines();
  if (!file_) recorder_.reset();
}

void Recording::start(const std::string& file) {
  // Opened before anything is replaced, so a failure leaves the current recorder and file as they
  // were.
  std::shared_ptr<RecordingFile> into;
  try {
    into = std::make_shared<RecordingFile>(file);
  } catch (const com::WriteFailure& e) {
    throw com::Error(com::codes::hostError, e.what());
  }
  std::vector<std::string> prologue = startUp_;
  prologue.push_back("# The recording was started here; what the session did before is not in it.");
  // Each recorder saves the watchers it finds and restores them when destroyed; destroying the old
  // one after making the new would unhook the new.
  recorder_.reset();
  recorder_ = std::make_unique<SessionRecorder>(host_, std::move(prologue), into);
  file_ = std::move(into);
}

std::optional<std::string> Recording::stop() {
  if (!active()) return std::nullopt;
  // The recorder writes through this file, so it goes before finish() closes it.
  recorder_.reset();
  const std::optional<std::string> problem = file_->finish();
  file_.reset();
  return problem;
}

}  // namespace kelvo::recorder
