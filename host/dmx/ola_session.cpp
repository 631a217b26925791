#include "host/dmx/ola_session.h"

#include <string>

namespace kelvo::host {

OlaSession::OlaSession(std::uint16_t port) : port_(port) {
  socket_.reset(ola::network::TCPSocket::Connect(
      ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), port)));
  if (!socket_) throw OlaUnavailable("olad is not running on port " + std::to_string(port));
  socket_->SetNoDelay();
  client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
  if (!client_->Setup()) {
    throw OlaUnavailable("olad on port " + std::to_string(port) + " cannot be used");
  }
  closeHandler_ = ola::NewSingleCallback(this, &OlaSession::close);
  client_->SetCloseHandler(closeHandler_);
  server_.AddReadDescriptor(socket_.get());
}

OlaSession::~OlaSession() {
  // The client neither runs nor deletes a close handler it still holds:
  // one that has not run is deleted here (one that ran deleted itself).
  // Answers still due are dropped with the client.
  client_->SetCloseHandler(nullptr);
  if (!closed_) delete closeHandler_;
  server_.RemoveReadDescriptor(socket_.get());
  client_->Stop();
}

void OlaSession::runOnce(std::chrono::microseconds wait) {
  server_.RunOnce(ola::TimeInterval(static_cast<std::int64_t>(wait.count())));
}

}  // namespace kelvo::host
