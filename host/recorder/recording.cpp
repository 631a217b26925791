/*
 * Keeps a session recorder running from construction through the start-up, then either goes on
 * with it into a file or drops it and holds on to its lines, which start() puts ahead of a fresh
 * recorder's.
 */
#include "host/recorder/recording.h"

namespace kelvo::recorder {

Recording::Recording(host::Host& host)
    : host_(host), recorder_(std::make_unique<SessionRecorder>(host)) {}

void Recording::startedUp(const std::optional<std::string>& file) {
  startUp_ = recorder_->lines();
  if (file) {
    file_ = file;
    return;
  }
  recorder_.reset();
}

void Recording::start(const std::string& file) {
  std::vector<std::string> prologue = startUp_;
  prologue.push_back("# The recording was started here; what the session did before is not in it.");
  recorder_ = std::make_unique<SessionRecorder>(host_, std::move(prologue));
  file_ = file;
}

// With no recording active the answer is nullopt, the same as after a successful write.
std::optional<std::string> Recording::stop() {
  if (!active()) return std::nullopt;
  if (auto problem = recorder_->write(*file_)) return *file_ + ": " + *problem;
  recorder_.reset();
  file_.reset();
  return std::nullopt;
}

}  // namespace kelvo::recorder
