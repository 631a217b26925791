#include "host/dmx/sender.h"

#include <sys/prctl.h>

#include <memory>
#include <thread>

#include "host/dmx/ola.h"
#include "host/state/channel_output.h"

namespace kelvo::host {

namespace {

constexpr auto sendRetryPeriod = std::chrono::seconds(1);

}  // namespace

DmxSender::DmxSender(std::uint16_t port, std::vector<std::uint32_t> universes,
                     std::function<void(bool)> connection, Sent sent)
    : port_(port),
      universes_(std::move(universes)),
      connection_(std::move(connection)),
      sentFrame_(std::move(sent)),
      thread_([this](std::stop_token stop) { run(stop); }) {}

DmxSender::~DmxSender() {
  thread_.request_stop();
}

DmxSender::Clock::time_point DmxSender::post(const DmxOutput::Frame& frame) {
  Clock::time_point due;
  {
    const std::lock_guard lock(mutex_);
    pending_ = frame;
    if (sentAt_) due = *sentAt_ + framePeriod;
  }
  wake_.notify_one();
  return due;
}

void DmxSender::run(std::stop_token stop) {
  // The kernel may let a sleep run on by its timer slack (50 µs unless set)
  // to merge wake-ups; each frame's wait ends on time instead. A kernel
  // that refuses leaves the slack as it was: frames then leave up to that
  // much later, which is no reason to stop sending them.
  static_cast<void>(::prctl(PR_SET_TIMERSLACK, 1UL));
  std::unique_ptr<ola::client::StreamingClient> client;
  std::optional<bool> reported;
  auto tell = [&](bool connected) {
    if (reported != connected) connection_(connected);
    reported = connected;
  };
  while (!stop.stop_requested()) {
    if (!client) {
      ola::client::StreamingClient::Options options;
      options.auto_start = false;
      options.server_port = port_;
      client = std::make_unique<ola::client::StreamingClient>(options);
      if (!client->Setup()) {
        client.reset();
        tell(false);
        std::unique_lock lock(mutex_);
        // Frames of the time without olad are not worth sending late.
        pending_.reset();
        wake_.wait_for(lock, stop, sendRetryPeriod, [] { return false; });
        continue;
      }
      tell(true);
    }
    DmxOutput::Frame frame;
    std::optional<Clock::time_point> last;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) break;
      last = sentAt_;
    }
    // Frames posted meanwhile replace this one and wake nobody.
    if (last) std::this_thread::sleep_until(*last + framePeriod);
    Clock::time_point sentAt;
    {
      const std::lock_guard lock(mutex_);
      frame = *pending_;
      pending_.reset();
      sentAt = Clock::now();
      sentAt_ = sentAt;
    }
    bool delivered = true;
    for (std::size_t i = 0; i < universes_.size() && delivered; ++i) {
      const ola::DmxBuffer buffer(frame.data() + i * ChannelOutput::universeSize,
                                  ChannelOutput::universeSize);
      delivered = client->SendDmx(universes_[i], buffer);
    }
    if (delivered) {
      sent_.fetch_add(1, std::memory_order_relaxed);
      if (sentFrame_) sentFrame_(frame, sentAt);
    } else {
      client.reset();
      tell(false);
    }
  }
}

}  // namespace kelvo::host
