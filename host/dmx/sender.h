#pragma once

// Sends the host's DMX frames to olad through OLA's client on a thread of
// its own, so that the user-interface thread never waits for the daemon, at
// the wire's rate: a frame posted goes out at once when the frame before
// left a frame period ago or more, else the moment that period ends. The
// newest frame posted by then wins, so a changing output goes out a frame
// period after frame period however late the user-interface thread is, and
// a change reaches olad within a period of its post.
//
// Each frame waits for olad's acknowledgement before the next is written,
// so the host never queues frames for a daemon that does not read them:
// when olad stalls, what the host posts meanwhile collapses into the newest
// frame, which goes out a frame period after olad took the one it had not
// read, and the wire's rate resumes from there. Frames posted while olad is away are dropped (the
// output posts one a second anyway). Without olad the thread tries again
// every second.
//
// Once a second, and at once after each connection, it asks olad for the
// universes' ports; the answers and the acknowledgements make the link's
// state: connected, not answering (no answer for a second), a universe
// without an output port, not running. A universe that has a port is given
// the source's name, which olad's network outputs send as theirs; each frame
// carries the source's priority.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/dmx/link_state.h"
#include "host/dmx/output.h"

namespace kelvo::host {

class OlaSession;

class DmxSender {
 public:
  using Clock = std::chrono::steady_clock;
  // No two frames closer than this: 44 a second at most, any 45 of them
  // more than a second apart.
  static constexpr Clock::duration framePeriod = std::chrono::microseconds(1'000'000 / 44 + 1);
  // How long olad may take to answer before the link is not answering, and
  // how often the universes' ports are asked for.
  static constexpr Clock::duration answerWait = std::chrono::seconds(1);
  static constexpr Clock::duration portsPeriod = std::chrono::seconds(1);

  struct Source {
    std::uint8_t priority = 100;
    // Empty: the universes keep the names olad has for them.
    std::string name;
  };

  // Told on the sender's thread of each frame olad took, with the time it
  // began to go out.
  using Sent = std::function<void(const DmxOutput::Frame&, Clock::time_point)>;

  // Each runs on the sender's thread: `state` with the first attempt's
  // outcome and then at each change, `problem` when olad refuses the
  // source's name for a universe.
  DmxSender(std::uint16_t port, std::vector<std::uint32_t> universes, Source source,
            std::function<void(const DmxSideState&)> state,
            std::function<void(const std::string&)> problem, Sent sent = {});
  // Stops the thread; a send in progress, or a wait for the frame period's
  // end or for olad's answer, ends first.
  ~DmxSender();
  DmxSender(const DmxSender&) = delete;
  DmxSender& operator=(const DmxSender&) = delete;

  // Never blocks for longer than a copy of the frame. Answers when the
  // frame goes out at the earliest (a time past: at once); a frame posted
  // before then replaces it.
  Clock::time_point post(const DmxOutput::Frame& frame);
  // Frames olad took in all, every universe of one frame counting once.
  std::uint64_t framesSent() const { return sent_.load(std::memory_order_relaxed); }

 private:
  class Connection;
  void run(std::stop_token stop);
  // Each false when olad went away or the thread is to stop first.
  bool askPorts(Connection& connection, const std::stop_token& stop);
  bool send(Connection& connection, const std::stop_token& stop);
  template <typename Done>
  bool await(OlaSession& session, const std::stop_token& stop, const Done& done);
  void tell(const DmxSideState& state);
  void tellAnswering();

  std::uint16_t port_;
  std::vector<std::uint32_t> universes_;
  Source source_;
  std::function<void(const DmxSideState&)> state_;
  std::function<void(const std::string&)> problem_;
  Sent sentFrame_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<DmxOutput::Frame> pending_;
  // When the last frame began to go out.
  std::optional<Clock::time_point> sentAt_;
  std::atomic<std::uint64_t> sent_{0};
  // The sender's thread's own: what it last told, the universes the last
  // answer about ports found without an output port.
  std::optional<DmxSideState> told_;
  std::vector<std::uint32_t> unpatched_;
  std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace kelvo::host
