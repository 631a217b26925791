/*
 * Keeps one state for the output and one for the input, and puts both into words. A new state is
 * compared with the stored one, and only a difference sets its "since" time and reports a line.
 * The output's state is taken as told, but the input's is worked out in updateInput() from the
 * receiver's reach and the time of the last frame. As silence is noticed only by looking again,
 * tick() has to be called regularly. Silence is measured on the steady clock, and the times shown
 * come from the wall clock.
 */
#include "host/dmx/connection.h"

namespace kelvo::host {

namespace {

std::string listed(const std::vector<std::uint32_t>& universes) {
  std::string text;
  for (std::size_t i = 0; i < universes.size(); ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(universes[i]);
  }
  return text;
}

std::string universesText(const std::vector<std::uint32_t>& universes) {
  return (universes.size() > 1 ? "universes " : "universe ") + listed(universes);
}

std::string sharedWords(DmxLinkState state, std::uint16_t port) {
  switch (state) {
    case DmxLinkState::connected:
      return "connected";
    case DmxLinkState::notAnswering:
      return "olad on port " + std::to_string(port) + " does not answer";
    case DmxLinkState::notRunning:
      return "olad is not running on port " + std::to_string(port);
    // outputWords() and inputWords() each word their own side's extra state before calling this,
    // so neither needs text here.
    case DmxLinkState::noOutputPort:
    case DmxLinkState::noFrames:
      break;
  }
  return {};
}

QString clockTime(const QDateTime& at) {
  return at.toString("HH:mm:ss");
}

}  // namespace

DmxConnection::DmxConnection(DmxSettings settings, std::function<void(const std::string&)> report)
    : settings_(std::move(settings)), report_(std::move(report)) {}

std::string DmxConnection::outputWords() const {
  if (!output_) return "connecting to olad on port " + std::to_string(settings_.port);
  if (output_->link == DmxLinkState::noOutputPort) {
    // The words follow the universes the line names before them.
    if (output_->unpatched == settings_.outUniverses) {
      return output_->unpatched.size() > 1 ? "neither has an output port in olad"
                                           : "no output port in olad";
    }
    // Sending to 1 and 2 with only 2 unpatched gives "universe 2 has no output port in olad": the
    // universe is named because the line's own list does not tell which one is meant.
    return universesText(output_->unpatched) + " has no output port in olad";
  }
  return sharedWords(output_->link, settings_.port);
}

std::string DmxConnection::inputWords() const {
  if (!input_) return "connecting to olad on port " + std::to_string(settings_.port);
  if (*input_ == DmxLinkState::noFrames) {
    const auto quiet = std::chrono::steady_clock::now() - heardAt_;
    // The cast drops the fraction, so 3.9 s of silence reads "3 s".
    return "no frame for " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(quiet).count()) + " s";
  }
  return sharedWords(*input_, settings_.port);
}

std::string DmxConnection::outputText() const {
  std::string text = outputWords();
  if (output_) text += ", since " + clockTime(outputSince_).toStdString();
  return text;
}

std::string DmxConnection::inputText() const {
  std::string text = inputWords();
  if (input_) text += ", since " + clockTime(inputSince_).toStdString();
  return text;
}

void DmxConnection::setOutputState(const DmxSideState& state) {
  // The rate falls to 0 at once instead of standing until the next second's count.
  if (state.link != DmxLinkState::connected) framesPerSecond_ = 0;
  // An empty output_ differs from every state, so the first one is reported whatever it is. A
  // changed list of unpatched universes counts as a change too.
  if (output_ != state) {
    // Stored before the line is built, because outputWords() reads output_ and not the argument.
    output_ = state;
    outputSince_ = QDateTime::currentDateTime();
    std::string line = "DMX out: " + universesText(settings_.outUniverses) + ", " + outputWords() +
                       " (" + clockTime(outputSince_).toStdString() + ")";
    if (state.link == DmxLinkState::notRunning) line += "; sending starts when olad does";
    report_(line);
  }
  emit changed();
}

void DmxConnection::updateInput() {
  std::optional<DmxLinkState> now = inputReach_;
  // With a last frame at 10.0 s the input is still connected at 12.9 s and has no frames from 13.0
  // s on. The next frame moves heardAt_ and brings it back to connected.
  if (now == DmxLinkState::connected && std::chrono::steady_clock::now() - heardAt_ >= quietAfter) {
    now = DmxLinkState::noFrames;
  }
  if (now != input_) {
    input_ = now;
    inputSince_ = QDateTime::currentDateTime();
    std::string line = "DMX in: universe " + std::to_string(settings_.inUniverse.value_or(0)) +
                       ", " + inputWords() + " (" + clockTime(inputSince_).toStdString() + ")";
    if (now == DmxLinkState::notRunning) line += "; the console moves the desk when olad runs";
    report_(line);
  }
  // Sent without a change of state too, so that a display of "no frame for 7 s" can move on to 8.
  emit changed();
}

void DmxConnection::setInputReach(DmxLinkState reach) {
  if (reach != DmxLinkState::connected) framesInPerSecond_ = 0;
  // Only the step into connected starts the quiet time afresh, which gives a new connection its
  // full three seconds. If a repeated "connected" did so as well, a silent console could go
  // unnoticed.
  if (reach == DmxLinkState::connected && inputReach_ != reach) {
    heardAt_ = std::chrono::steady_clock::now();
  }
  inputReach_ = reach;
  updateInput();
}

void DmxConnection::setFramesPerSecond(int frames) {
  if (frames == framesPerSecond_) return;
  framesPerSecond_ = frames;
  emit changed();
}

void DmxConnection::setFramesInPerSecond(int frames) {
  if (frames == framesInPerSecond_) return;
  framesInPerSecond_ = frames;
  emit changed();
}

void DmxConnection::frameReceived(std::uint8_t priority) {
  ++framesReceived_;
  lastFrame_ = QDateTime::currentDateTime();
  // Must come before updateInput(), which would otherwise judge the input by the frame before this
  // one.
  heardAt_ = std::chrono::steady_clock::now();
  inputPriority_ = priority;
  updateInput();
}

void DmxConnection::tick() {
  if (inputReach_) updateInput();
}

void DmxConnection::restart(DmxSettings settings) {
  settings_ = std::move(settings);
  output_.reset();
  inputReach_.reset();
  input_.reset();
  outputSince_ = {};
  inputSince_ = {};
  framesPerSecond_ = 0;
  framesInPerSecond_ = 0;
  // A new DmxLink counts from 0, so this total must too, or the link's first rate would take in
  // all earlier frames.
  framesReceived_ = 0;
  lastFrame_ = {};
  inputPriority_.reset();
  emit changed();
}

std::string DmxConnection::text() const {
  std::string text;
  if (!settings_.outUniverses.empty()) {
    text = "DMX out: " + universesText(settings_.outUniverses) + ", " + outputText();
    if (output_ && output_->link == DmxLinkState::connected) {
      text += ", " + std::to_string(framesPerSecond_) + " frames/s";
    }
  }
  if (settings_.inUniverse) {
    if (!text.empty()) text += "\n";
    text += "DMX in: universe " + std::to_string(*settings_.inUniverse) + ", " + inputText();
    // The last priority stays stored when frames stop, so it is shown only while they come.
    if (inputPriority_ && input_ == DmxLinkState::connected) {
      text += ", priority " + std::to_string(*inputPriority_);
    }
  }
  return text;
}

}  // namespace kelvo::host
