/*
 * Wires one link to olad together and brings its callbacks to the thread that made it. Frames go
 * from the host's output through DmxOutput to the sender, while states, problems and console
 * frames come back through queue(). A one-second timer turns the running frame totals into rates.
 * A side without a universe in the settings gets no client.
 */
#include "host/dmx/link.h"

namespace kelvo::host {

DmxLink::DmxLink(Host& host, DmxConnection& connection,
                 std::function<void(const std::string&)> report, DmxSender::Sent sent)
    : host_(host), report_(std::move(report)), connection_(connection) {
  const DmxSettings& settings = connection.settings();
  QObject::connect(&rate_, &QTimer::timeout, [this] {
    if (sender_) {
      const std::uint64_t sent = sender_->framesSent();
      // With 4400 frames at the last timeout and 4444 now, the rate is 44.
      connection_.setFramesPerSecond(static_cast<int>(sent - sentBefore_));
      sentBefore_ = sent;
    }
    const std::uint64_t received = connection_.framesReceived();
    connection_.setFramesInPerSecond(static_cast<int>(received - receivedBefore_));
    receivedBefore_ = received;
    connection_.tick();
  });
  rate_.start(1000);
  if (!settings.outUniverses.empty()) {
    sender_ = std::make_unique<DmxSender>(
        settings.port, settings.outUniverses,
        DmxSender::Source{settings.priority, settings.sourceName},
        [this](const DmxSideState& state) {
          queue([this, state] { connection_.setOutputState(state); });
        },
        [this](const std::string& problem) { queue([this, problem] { report_(problem); }); },
        std::move(sent));
    // The sender has to exist by now, since start() hands it a first frame at once.
    output_.emplace(host_.state().output,
                    [this](const DmxOutput::Frame& frame) { return sender_->post(frame); });
    output_->start();
  }
  if (settings.inUniverse) {
    receiver_ = std::make_unique<DmxReceiver>(
        settings.port, *settings.inUniverse,
        [this](DmxLinkState reach) { queue([this, reach] { connection_.setInputReach(reach); }); },
        [this](std::vector<DmxChange> changes, std::uint8_t priority) {
          queue([this, changes = std::move(changes), priority] {
            connection_.frameReceived(priority);
            moveDeskFromConsole(host_, connection_.settings().merge, changes, report_);
          });
        },
        [this](const std::string& problem) { queue([this, problem] { report_(problem); }); });
  }
}

DmxLink::~DmxLink() {
  // The threads end first; what they queued for the context is dropped with it.
  output_.reset();
  receiver_.reset();
  sender_.reset();
  // The console's levels beside the desk leave with the console.
  if (connection_.settings().merge == DmxMerge::highest) host_.state().output.clearConsole();
}

void DmxLink::queue(std::function<void()> call) {
  // Qt discards calls still queued for an object when it is destroyed, which is why the callbacks
  // may capture `this`.
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

}  // namespace kelvo::host
