#include "host/dmx/sender.h"

#include <sys/prctl.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "host/dmx/ola_session.h"
#include "host/state/channel_output.h"

namespace kelvo::host {

namespace {

constexpr auto sendRetryPeriod = std::chrono::seconds(1);
// How long the thread waits for olad at a time before it looks whether it
// is to stop or has waited too long.
constexpr auto answerPoll = std::chrono::milliseconds(20);

}  // namespace

DmxSender::DmxSender(std::uint16_t port, std::vector<std::uint32_t> universes, Source source,
                     std::function<void(const DmxSideState&)> state,
                     std::function<void(const std::string&)> problem, Sent sent)
    : port_(port),
      universes_(std::move(universes)),
      source_(std::move(source)),
      state_(std::move(state)),
      problem_(std::move(problem)),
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

void DmxSender::tell(const DmxSideState& state) {
  if (told_ != state) state_(state);
  told_ = state;
}

void DmxSender::tellAnswering() {
  if (unpatched_.empty()) {
    tell({DmxLinkState::connected, {}});
  } else {
    tell({DmxLinkState::noOutputPort, unpatched_});
  }
}

// Runs the session until `done` holds, telling that olad does not answer
// once it has taken a second; false when olad went away or the thread is
// to stop first.
template <typename Done>
bool DmxSender::await(OlaSession& session, const std::stop_token& stop, const Done& done) {
  const Clock::time_point asked = Clock::now();
  while (!done()) {
    if (session.closed() || stop.stop_requested()) return false;
    if (Clock::now() - asked >= answerWait) tell({DmxLinkState::notAnswering, {}});
    session.runOnce(answerPoll);
  }
  return true;
}

// A connection to olad and the answers its requests fill in, which outlive
// the session: a client may still run the callbacks of what it asked as it
// closes.
class DmxSender::Connection {
 public:
  // The answers to requests made together, as OLA's client hands them over.
  struct Answers {
    void universe(std::uint32_t number, const ola::client::Result& result,
                  const ola::client::OlaUniverse& info) {
      ++count;
      // olad knows no universe that nothing is patched to or listens on.
      if (!result.Success() || info.OutputPortCount() == 0) {
        unpatched.push_back(number);
      } else {
        names.emplace_back(number, info.Name());
      }
    }
    void done(const ola::client::Result& result) {
      ++count;
      if (!result.Success()) refusals.push_back(result.Error());
    }

    std::size_t count = 0;
    std::vector<std::uint32_t> unpatched;
    std::vector<std::pair<std::uint32_t, std::string>> names;
    std::vector<std::string> refusals;
  };

  explicit Connection(std::uint16_t port) : session(port) {}

  Answers ports;
  Answers named;
  Answers acknowledged;
  OlaSession session;  // last: it goes before the answers it fills in
};

bool DmxSender::askPorts(Connection& c, const std::stop_token& stop) {
  OlaSession& session = c.session;
  Connection::Answers& ports = c.ports;
  ports = {};
  for (const std::uint32_t universe : universes_) {
    session.client().FetchUniverseInfo(
        universe, ola::NewSingleCallback(&ports, &Connection::Answers::universe, universe));
  }
  if (!await(session, stop, [&] { return ports.count == universes_.size(); })) return false;
  std::sort(ports.unpatched.begin(), ports.unpatched.end());
  unpatched_ = std::move(ports.unpatched);
  // A universe with a port takes the source's name whenever olad has
  // another for it (a new daemon, or someone renamed it).
  Connection::Answers& named = c.named;
  named = {};
  std::size_t asked = 0;
  for (const auto& [universe, name] : ports.names) {
    if (source_.name.empty() || name == source_.name) continue;
    ++asked;
    session.client().SetUniverseName(universe, source_.name,
                                     ola::NewSingleCallback(&named, &Connection::Answers::done));
  }
  if (!await(session, stop, [&] { return named.count == asked; })) return false;
  for (const std::string& refusal : named.refusals) {
    problem_("olad refuses the name \"" + source_.name + "\" for a universe: " + refusal);
  }
  tellAnswering();
  return true;
}

bool DmxSender::send(Connection& c, const std::stop_token& stop) {
  OlaSession& session = c.session;
  DmxOutput::Frame frame;
  std::optional<Clock::time_point> last;
  {
    const std::lock_guard lock(mutex_);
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
  Connection::Answers& acknowledged = c.acknowledged;
  acknowledged = {};
  ola::client::SendDMXArgs args;
  args.priority = source_.priority;
  for (std::size_t i = 0; i < universes_.size(); ++i) {
    const ola::DmxBuffer buffer(frame.data() + i * ChannelOutput::universeSize,
                                ChannelOutput::universeSize);
    args.callback = ola::NewSingleCallback(&acknowledged, &Connection::Answers::done);
    session.client().SendDMX(universes_[i], buffer, args);
  }
  if (!await(session, stop, [&] { return acknowledged.count == universes_.size(); })) return false;
  // A frame olad took only after a stall went out when it took it: the
  // next one waits a frame period from then, so that the wire's rate holds
  // across the stall too.
  if (const Clock::time_point answered = Clock::now(); answered - sentAt > framePeriod) {
    const std::lock_guard lock(mutex_);
    sentAt_ = answered;
  }
  // olad refuses a frame for a universe it does not have: the state shows
  // the universe without a port once olad is next asked, every second.
  if (acknowledged.refusals.empty()) {
    sent_.fetch_add(1, std::memory_order_relaxed);
    if (sentFrame_) sentFrame_(frame, sentAt);
  }
  tellAnswering();
  return true;
}

void DmxSender::run(std::stop_token stop) {
  // The kernel may let a sleep run on by its timer slack (50 µs unless set)
  // to merge wake-ups; each frame's wait ends on time instead. A kernel
  // that refuses leaves the slack as it was: frames then leave up to that
  // much later, which is no reason to stop sending them.
  static_cast<void>(::prctl(PR_SET_TIMERSLACK, 1UL));
  std::unique_ptr<Connection> connection;
  Clock::time_point portsAsked;
  while (!stop.stop_requested()) {
    if (!connection) {
      try {
        connection = std::make_unique<Connection>(port_);
      } catch (const OlaUnavailable&) {
        // Told as the link's state; the loop tries again.
        tell({DmxLinkState::notRunning, {}});
        std::unique_lock lock(mutex_);
        // Frames of the time without olad are not worth sending late.
        pending_.reset();
        wake_.wait_for(lock, stop, sendRetryPeriod, [] { return false; });
        continue;
      }
      portsAsked = Clock::now();
      if (!askPorts(*connection, stop)) {
        connection.reset();
        continue;
      }
    }
    bool framed = false;
    if (Clock::now() < portsAsked + portsPeriod) {
      std::unique_lock lock(mutex_);
      framed = wake_.wait_until(lock, stop, portsAsked + portsPeriod,
                                [this] { return pending_.has_value(); });
    }
    if (stop.stop_requested()) break;
    bool answering = true;
    if (framed) {
      answering = send(*connection, stop);
    } else {
      portsAsked = Clock::now();
      answering = askPorts(*connection, stop);
    }
    if (!answering) connection.reset();
  }
}

}  // namespace kelvo::host
