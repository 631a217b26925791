#include "host/dmx/receiver.h"

#include <array>
#include <memory>

#include "host/dmx/ola.h"
#include "host/state/channel_output.h"

namespace kelvo::host {

namespace {

constexpr auto retryPeriod = std::chrono::seconds(1);
// How long the thread waits for olad at a time before it looks whether it
// is to stop.
const ola::TimeInterval pollPeriod(0, 100'000);

}  // namespace

// One connection to olad: the client registered for the universe, and the
// levels of the last frame.
class DmxReceiver::Session {
 public:
  Session(DmxReceiver& owner, std::unique_ptr<ola::network::TCPSocket> socket)
      : owner_(owner), socket_(std::move(socket)), client_(socket_.get()) {}

  bool start() {
    if (!client_.Setup()) return false;
    closeHandler_ = ola::NewSingleCallback(this, &Session::closed);
    client_.SetCloseHandler(closeHandler_);
    client_.SetDMXCallback(ola::NewCallback(this, &Session::frame));
    client_.RegisterUniverse(owner_.universe_, ola::client::REGISTER,
                             ola::NewSingleCallback(this, &Session::registered));
    server_.AddReadDescriptor(socket_.get());
    return true;
  }

  void run(const std::stop_token& stop) {
    while (!closed_ && !stop.stop_requested()) server_.RunOnce(pollPeriod);
  }

  ~Session() {
    // The client neither runs nor deletes a close handler it still holds:
    // one that has not run is deleted here (one that ran deleted itself).
    client_.SetCloseHandler(nullptr);
    if (!closed_) delete closeHandler_;
    server_.RemoveReadDescriptor(socket_.get());
    client_.Stop();
  }

 private:
  void closed() { closed_ = true; }

  void registered(const ola::client::Result& result) {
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
    owner_.changes_(std::move(changes));
  }

  DmxReceiver& owner_;
  std::unique_ptr<ola::network::TCPSocket> socket_;
  ola::io::SelectServer server_;
  ola::client::OlaClient client_;
  std::array<std::uint8_t, ChannelOutput::universeSize> levels_{};
  ola::SingleUseCallback0<void>* closeHandler_ = nullptr;
  bool closed_ = false;
};

DmxReceiver::DmxReceiver(std::uint16_t port, std::uint32_t universe,
                         std::function<void(bool)> connection,
                         std::function<void(std::vector<DmxChange>)> changes,
                         std::function<void(const std::string&)> problem)
    : port_(port),
      universe_(universe),
      connection_(std::move(connection)),
      changes_(std::move(changes)),
      problem_(std::move(problem)),
      thread_([this](std::stop_token stop) { run(stop); }) {}

DmxReceiver::~DmxReceiver() {
  thread_.request_stop();
}

void DmxReceiver::run(std::stop_token stop) {
  std::optional<bool> reported;
  auto tell = [&](bool connected) {
    if (reported != connected) connection_(connected);
    reported = connected;
  };
  while (!stop.stop_requested()) {
    std::unique_ptr<ola::network::TCPSocket> socket(ola::network::TCPSocket::Connect(
        ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), port_)));
    if (socket) {
      socket->SetNoDelay();
      Session session(*this, std::move(socket));
      if (session.start()) {
        tell(true);
        session.run(stop);
      }
    }
    if (stop.stop_requested()) break;
    tell(false);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, stop, retryPeriod, [] { return false; });
  }
}

}  // namespace kelvo::host
