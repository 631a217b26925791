/*
 * Shows the main window and trims the host's call logs on two triggers, a repeating timer and a
 * count of calls in both directions.
 */
#include "host/program/running_host.h"

namespace kelvo::host {

RunningHost::RunningHost(Host& host, window::MainWindow::Memory memory)
    : host_(host), window_(host, memory) {
  window_.show();
  QObject::connect(&trim_, &QTimer::timeout, [this] { trim(); });
  trim_.start(trimMs);
  inListener_ = host.calls().addListener([this](const com::CallRecord&) { counted(); });
  outListener_ = host.outgoing().addListener([this](const com::CallRecord&) { counted(); });
}

RunningHost::~RunningHost() {
  // Both listeners capture this, so they must not outlive the object.
  host_.calls().removeListener(inListener_);
  host_.outgoing().removeListener(outListener_);
}

void RunningHost::trim() {
  trimPosted_ = false;
  sinceTrim_ = 0;
  host_.forgetEndedCalls();
}

void RunningHost::counted() {
  // The 65536th call since the last trim posts one; trimPosted_ keeps later calls from posting
  // more until a trim runs.
  if (++sinceTrim_ < trimCalls || trimPosted_) return;
  // Trimmed once the call being told has reached every listener.
  trimPosted_ = true;
  QTimer::singleShot(0, &window_, [this] { trim(); });
}

}  // namespace kelvo::host
