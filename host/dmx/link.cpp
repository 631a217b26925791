/*
 * Joins the host's output and desk to the OLA clients. Outgoing frames pass from DmxOutput
 * straight to the sender, while connection changes, console frames and problems are queued to the
 * user-interface thread. A timer there turns running totals into rates.
 */
#include "host/dmx/link.h"

namespace kelvo::host {

DmxLink::DmxLink(Host& host, DmxConnection& connection,
                 std::function<void(const std::string&)> report, DmxSender::Sent sent)
    : host_(host), report_(std::move(report)), connection_(connection) {
  const DmxSettings& settings = connection.settings();
  // A rate is the growth of a total since the last tick: 1000 frames, then 1044, gives 44 frames
  // per second.
  QObject::connect(&rate_, &QTimer::timeout, [this] {
    if (sender_) {
      const std::uint64_t sent = sender_->framesSent();
      connection_.setFramesPerSecond(static_cast<int>(sent - sentBefore_));
      sentBefore_ = sent;
    }
    const std::uint64_t received = connection_.framesReceived();
    connection_.setFramesInPerSecond(static_cast<int>(received - receivedBefore_));
    receivedBefore_ = received;
  });
  rate_.start(1000);
  if (!settings.outUniverses.empty()) {
    // Made before output_ starts, because the frame callback below uses sender_ without a check.
    sender_ = std::make_unique<DmxSender>(
        settings.port, settings.outUniverses,
        [this](bool up) { queue([this, up] { connection_.setOutputConnected(up); }); },
        std::move(sent));
    output_.emplace(host_.state().output,
                    [this](const DmxOutput::Frame& frame) { return sender_->post(frame); });
    output_->start();
  }
  if (settings.inUniverse) {
    receiver_ = std::make_unique<DmxReceiver>(
        settings.port, *settings.inUniverse,
        [this](bool up) { queue([this, up] { connection_.setInputConnected(up); }); },
        [this](std::vector<DmxChange> changes) {
          // The closure owns the changes, as it runs after this callback has returned.
          queue([this, changes = std::move(changes)] {
            connection_.frameReceived();
            moveDeskFromConsole(host_, changes, report_);
          });
        },
        [this](const std::string& problem) { queue([this, problem] { report_(problem); }); });
  }
}

// output_ goes before sender_, which its callback still uses.
DmxLink::~DmxLink() {
  // The threads end first; what they queued for the context is dropped with it.
  output_.reset();
  receiver_.reset();
  sender_.reset();
}

void DmxLink::queue(std::function<void()> call) {
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

}  // namespace kelvo::host
