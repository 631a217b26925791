/*
 * Keeps what is known about the link to olad and tells listeners through changed() whenever
 * something in it may look different. Output and input are tracked apart, each as not yet
 * attempted, failed or connected. The link feeds in connection results, rates and frames, restart
 * clears them for new settings, and text() turns them into the lines to show.
 */
#include "host/dmx/connection.h"

namespace kelvo::host {

namespace {

std::string state(const std::optional<bool>& connected, std::uint16_t port) {
  if (!connected) return "connecting to olad on port " + std::to_string(port);
  if (*connected) return "connected";
  return "olad is not running on port " + std::to_string(port);
}

}  // namespace

DmxConnection::DmxConnection(DmxSettings settings, std::function<void(const std::string&)> report)
    : settings_(std::move(settings)), report_(std::move(report)) {}

void DmxConnection::attempted(bool connected) {
  // Output and input share this flag, and neither a later connection nor restart clears it, so the
  // report comes once per object.
  if (!connected && !absenceReported_) {
    absenceReported_ = true;
    report_("olad is not running on port " + std::to_string(settings_.port) +
            "; going on without DMX, which starts when olad does");
  }
  emit changed();
}

void DmxConnection::setOutputConnected(bool connected) {
  // Cleared directly and not through the setter, as attempted() emits changed() anyway.
  if (!connected) framesPerSecond_ = 0;
  output_ = connected;
  attempted(connected);
}

void DmxConnection::setInputConnected(bool connected) {
  if (!connected) framesInPerSecond_ = 0;
  input_ = connected;
  attempted(connected);
}

void DmxConnection::setFramesPerSecond(int frames) {
  // Rates arrive every second, so an unchanged one causes no signal.
  if (frames == framesPerSecond_) return;
  framesPerSecond_ = frames;
  emit changed();
}

void DmxConnection::setFramesInPerSecond(int frames) {
  if (frames == framesInPerSecond_) return;
  framesInPerSecond_ = frames;
  emit changed();
}

void DmxConnection::frameReceived() {
  ++framesReceived_;
  lastFrame_ = QDateTime::currentDateTime();
  emit changed();
}

void DmxConnection::restart(DmxSettings settings) {
  settings_ = std::move(settings);
  output_.reset();
  input_.reset();
  framesPerSecond_ = 0;
  framesInPerSecond_ = 0;
  // A new link counts its rate from 0, so this total has to start at 0 too.
  framesReceived_ = 0;
  lastFrame_ = {};
  emit changed();
}

std::string DmxConnection::text() const {
  std::string text;
  if (!settings_.outUniverses.empty()) {
    text = "DMX out: universe";
    if (settings_.outUniverses.size() > 1) text += "s";
    for (std::size_t i = 0; i < settings_.outUniverses.size(); ++i) {
      // Universes 1 and 2 give "DMX out: universes 1, 2, " followed by the state.
      text += (i == 0 ? " " : ", ") + std::to_string(settings_.outUniverses[i]);
    }
    text += ", " + state(output_, settings_.port);
    if (output_.value_or(false)) text += ", " + std::to_string(framesPerSecond_) + " frames/s";
  }
  if (settings_.inUniverse) {
    if (!text.empty()) text += "\n";
    text += "DMX in: universe " + std::to_string(*settings_.inUniverse) + ", " +
            state(input_, settings_.port);
  }
  return text;
}

}  // namespace kelvo::host
