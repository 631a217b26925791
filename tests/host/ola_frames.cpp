/*
 * Collects a universe's DMX frames from olad on a worker thread for the test thread to pick up.
 * The worker builds a Session, which connects, registers for the universe and runs the connection
 * in short steps until asked to stop. Frames and the registration state pass between the threads
 * under one mutex: registered() polls the state and take() empties the list. rate() works on
 * frames already taken and needs no lock.
 */
#include "tests/host/ola_frames.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/dmx/ola_session.h"

namespace kelvo::testing {

class OlaFrames::Session {
 public:
  explicit Session(OlaFrames& owner) : owner_(owner), session_(owner.port_) {
    ola::client::OlaClient& client = session_.client();
    client.SetDMXCallback(ola::NewCallback(this, &Session::frame));
    client.RegisterUniverse(owner_.universe_, ola::client::REGISTER,
                            ola::NewSingleCallback(this, &Session::registered));
  }
  void run(const std::stop_token& stop) {
    while (!stop.stop_requested()) session_.runOnce(std::chrono::milliseconds(20));
  }

 private:
  void registered(const ola::client::Result& result) {
    const std::lock_guard lock(owner_.mutex_);
    owner_.registration_ = result.Success() ? 1 : -1;
  }
  void frame(const ola::client::DMXMetadata& metadata, const ola::DmxBuffer& data) {
    // Taken before the lock, so waiting for it does not shift the frame's time.
    const Clock::time_point at = Clock::now();
    if (metadata.universe != owner_.universe_) return;
    std::vector<std::uint8_t> levels(data.GetRaw(), data.GetRaw() + data.Size());
    const std::lock_guard lock(owner_.mutex_);
    owner_.frames_.push_back({at, std::move(levels), metadata.priority});
  }

  OlaFrames& owner_;
  host::OlaSession session_;
};

std::optional<OlaFrames::Rate> OlaFrames::rate(const std::vector<Frame>& frames) {
  if (frames.size() < 2) return std::nullopt;
  Rate rate;
  // Counts gaps, not frames: 5 frames with 100 ms from first to last give 4 / 0.1 = 40 per second.
  rate.perSecond = static_cast<double>(frames.size() - 1) /
                   std::chrono::duration<double>(frames.back().at - frames.front().at).count();
  rate.shortestGap = Clock::duration::max();
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const Clock::duration gap = frames[i].at - frames[i - 1].at;
    rate.longestGap = std::max(rate.longestGap, gap);
    rate.shortestGap = std::min(rate.shortestGap, gap);
  }
  return rate;
}

OlaFrames::OlaFrames(std::uint16_t port, std::uint32_t universe)
    : port_(port), universe_(universe), thread_([this](std::stop_token stop) { run(stop); }) {}

OlaFrames::~OlaFrames() {
  // Only asks; thread_ joins as it is destroyed, before the members declared above it that the
  // thread uses.
  thread_.request_stop();
}

void OlaFrames::run(const std::stop_token& stop) {
  std::unique_ptr<Session> session;
  try {
    session = std::make_unique<Session>(*this);
  } catch (const host::OlaUnavailable&) {
    // registered() answers false, which is how the caller learns it.
    const std::lock_guard lock(mutex_);
    registration_ = -1;
    return;
  }
  session->run(stop);
}

bool OlaFrames::registered() {
  const auto end = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < end) {
    {
      const std::lock_guard lock(mutex_);
      if (registration_ != 0) return registration_ == 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // No answer within the time counts as a refusal.
  return false;
}

std::vector<OlaFrames::Frame> OlaFrames::take() {
  const std::lock_guard lock(mutex_);
  return std::exchange(frames_, {});
}

}  // namespace kelvo::testing
