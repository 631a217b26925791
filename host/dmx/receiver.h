#pragma once

// Receives a console's frames on one OLA universe, on a thread of its own,
// and tells which channels changed level from one frame to the next (the
// frame before the first counts as dark), with the priority olad gives the
// frame (olad merges the universe's sources into one frame). It asks olad
// about the universe once a second, so a daemon that stopped answering is
// told apart from a console that stopped sending. Without olad, or when it
// goes away, the thread tries again every second.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/dmx/console_input.h"
#include "host/dmx/link_state.h"

namespace kelvo::host {

class DmxReceiver {
 public:
  // Each runs on the receiver's thread: `connection` with the first
  // attempt's outcome (connected or not running) and then at each change
  // (not answering among them), `changes` with each frame's changed
  // channels in channel order (none when it changed nothing) and its
  // priority, `problem` when olad refuses the universe.
  DmxReceiver(std::uint16_t port, std::uint32_t universe,
              std::function<void(DmxLinkState)> connection,
              std::function<void(std::vector<DmxChange>, std::uint8_t)> changes,
              std::function<void(const std::string&)> problem);
  ~DmxReceiver();
  DmxReceiver(const DmxReceiver&) = delete;
  DmxReceiver& operator=(const DmxReceiver&) = delete;

 private:
  class Session;
  void run(std::stop_token stop);

  std::uint16_t port_;
  std::uint32_t universe_;
  std::function<void(DmxLinkState)> connection_;
  std::function<void(std::vector<DmxChange>, std::uint8_t)> changes_;
  std::function<void(const std::string&)> problem_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace kelvo::host
