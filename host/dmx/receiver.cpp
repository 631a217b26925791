#include "host/dmx/receiver.h"

#include <array>
#include <memory>

#include "host/dmx/ola_session.h"
#include "host/state/channel_output.h"

namespace kelvo::host {

namespace {

constexpr auto retryPeriod = std::chrono::seconds(1);
// How long the thread waits for olad at a time before it looks whether it
// is to stop.
constexpr auto pollPeriod = std::chrono::milliseconds(100);
// How often olad is asked whether it answers, and how long it may take.
constexpr auto probePeriod = std::chrono::seconds(1);

}  // namespace

// One connection to olad: the client registered for the universe, and the
// levels of the last frame.
class DmxReceiver::Session {
 public:
  explicit Session(DmxReceiver& owner) : owner_(owner), session_(owner.port_) {
    ola::client::OlaClient& client = session_.client();
    client.SetDMXCallback(ola::NewCallback(this, &Session::frame));
    client.RegisterUniverse(owner_.universe_, ola::client::REGISTER,
                            ola::NewSingleCallback(this, &Session::registered));
  }

  // Runs until olad goes away or the thread is to stop, asking olad about
  // the universe once a second: no answer for a second is a daemon that
  // does not answer.
  template <typename Tell>
  void run(const std::stop_token& stop, const Tell& tell) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point asked = Clock::now();
    while (!session_.closed() && !stop.stop_requested()) {
      const Clock::time_point now = Clock::now();
      if (answered_ && now - asked >= probePeriod) {
        answered_ = false;
        asked = now;
        session_.client().FetchUniverseInfo(owner_.universe_,
                                            ola::NewSingleCallback(this, &Session::answer));
      }
      tell(answered_ || now - asked < probePeriod ? DmxLinkState::connected
                                                  : DmxLinkState::notAnswering);
      session_.runOnce(pollPeriod);
    }
  }

 private:
  // Any answer will do: olad reads and answers its clients.
  void answer(const ola::client::Result&, const ola::client::OlaUniverse&) { answered_ = true; }

  void registered(const ola::client::Result& result) {
    // A refusal is reported but does not end the session: the connection stays up and the universe
    // is not asked for again.
    if (!result.Success()) {
      owner_.problem_("olad refuses universe " + std::to_string(owner_.universe_) +
                      " for DMX input: " + result.Error());
    }
  }

  void frame(const ola::client::DMXMetadata& metadata, const ola::DmxBuffer& data) {
    if (metadata.universe != owner_.universe_) return;
    std::vector<DmxChange> changes;
    const unsigned size = std::min(data.Size(), static_cast<unsigned>(ChannelOutput::universeSize));
    for (unsigned i = 0; i < size; ++i) {
      const std::uint8_t level = data.Get(i);
      if (level == levels_[i]) continue;
      levels_[i] = level;
      changes.push_back({static_cast<int>(i + 1), level});
    }
    owner_.changes_(std::move(changes), metadata.priority);
  }

  DmxReceiver& owner_;
  std::array<std::uint8_t, ChannelOutput::universeSize> levels_{};
  bool answered_ = true;
  OlaSession session_;  // last: its callbacks go before the levels they change
};

DmxReceiver::DmxReceiver(std::uint16_t port, std::uint32_t universe,
                         std::function<void(DmxLinkState)> connection,
                         std::function<void(std::vector<DmxChange>, std::uint8_t)> changes,
                         std::function<void(const std::string&)> problem)
    : port_(port),
      universe_(universe),
      connection_(std::move(connection)),
      changes_(std::move(changes)),
      problem_(std::move(problem)),
      thread_([this](std::stop_token stop) { run(stop); }) {}

DmxReceiver::~DmxReceiver() {
  // Also wakes the retry wait, which listens to the same stop token, so ending does not have to
  // sit out the second.
  thread_.request_stop();
}

void DmxReceiver::run(std::stop_token stop) {
  std::optional<DmxLinkState> reported;
  auto tell = [&](DmxLinkState state) {
    if (reported != state) connection_(state);
    reported = state;
  };
  while (!stop.stop_requested()) {
    std::unique_ptr<Session> session;
    try {
      session = std::make_unique<Session>(*this);
    } catch (const OlaUnavailable&) {
      // Not there yet: the connection's state says so, and the loop tries again.
    }
    if (session) {
      session->run(stop, tell);
      session.reset();
    }
    if (stop.stop_requested()) break;
    tell(DmxLinkState::notRunning);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, stop, retryPeriod, [] { return false; });
  }
}

}  // namespace kelvo::host
