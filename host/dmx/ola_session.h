#pragma once

// One connection to olad on the loopback address: OLA's client over it and
// the loop that runs the client's callbacks, both on the thread that uses
// the session. Whoever needs to speak to olad (the RDM client, the input's
// receiver, the output's sender) opens one of these rather than wiring the
// socket, the loop and the client together itself.

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "host/dmx/ola.h"

namespace kelvo::host {

class OlaUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OlaSession {
 public:
  // Connects from the calling thread's network namespace. Fails with
  // OlaUnavailable, saying which, when nothing listens on the port or olad
  // refuses the client.
  explicit OlaSession(std::uint16_t port);
  ~OlaSession();
  OlaSession(const OlaSession&) = delete;
  OlaSession& operator=(const OlaSession&) = delete;

  ola::client::OlaClient& client() { return *client_; }
  std::uint16_t port() const { return port_; }
  // Whether olad closed the connection.
  bool closed() const { return closed_; }

  // Runs the callbacks of what olad sent, waiting `wait` at most for it.
  void runOnce(std::chrono::microseconds wait);
  // Runs the callbacks until `done` holds, olad closes the connection or
  // `wait` passes, looking at `done` at least every `poll`; whether it holds.
  template <typename Done>
  bool runUntil(const Done& done, std::chrono::microseconds wait, std::chrono::microseconds poll) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!done()) {
      if (closed_ || std::chrono::steady_clock::now() >= end) return false;
      runOnce(poll);
    }
    return true;
  }

 private:
  void close() { closed_ = true; }

  std::uint16_t port_;
  std::unique_ptr<ola::network::TCPSocket> socket_;
  ola::io::SelectServer server_;
  std::unique_ptr<ola::client::OlaClient> client_;
  ola::SingleUseCallback0<void>* closeHandler_ = nullptr;
  bool closed_ = false;
};

}  // namespace kelvo::host
