/*
 * Turns OLA's callback-driven RDM calls into blocking ones. discover() and send() clear the place
 * for the result, start a request under a new number and run the session's loop on the calling
 * thread until the callback has filled that place, the time is up or olad has closed the
 * connection. get() and set() both go through send() and acknowledged(), which tells data, refusal
 * and failure apart. There is one place for a discovery and one for a request, so calls on a
 * client must not overlap.
 */
#include "host/dmx/rdm_client.h"

#include "host/dmx/ola_session.h"
#include "host/dmx/rdm_parameters.h"

namespace kelvo::host {

namespace {

// The longest the loop waits before it looks at the deadline again, so a timeout can come about
// this much late.
constexpr auto rdmPollPeriod = std::chrono::milliseconds(20);

std::string inSeconds(std::chrono::milliseconds wait) {
  // Cut to tenths, not rounded: 2500 ms gives "2.5 s", 3000 ms "3 s" and 1250 ms "1.2 s".
  const auto tenths = wait.count() / 100;
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") +
         " s";
}

std::unique_ptr<ola::rdm::UID> uidOf(const std::string& text) {
  std::unique_ptr<ola::rdm::UID> uid(ola::rdm::UID::FromString(text));
  if (!uid) throw RdmRequestError("\"" + text + "\" is not an RDM UID (such as 7a70:00000001)");
  return uid;
}

}  // namespace

// What came back for one RDM request.
struct RdmOutcome {
  bool done = false;
  std::string failure;  // olad's or the line's, when the request failed
  // The responder's response type, which means something only when failure is empty.
  std::uint8_t type = 0;
  // The parameter's data, or for a refusal the bytes of its reason.
  std::string data;
};

// One connection to olad, run on the calling thread while a request waits.
// Each request has a number, so an answer that comes after its request gave
// up is not taken for the next one's.
class RdmClient::Connection {
 public:
  Connection(std::uint16_t port, RdmTimeouts timeouts) : timeouts_(timeouts) {
    try {
      session_ = std::make_unique<OlaSession>(port);
    } catch (const OlaUnavailable& e) {
      // Rethrown so that callers meet a missing olad as the same error type as a failed request.
      throw RdmError(e.what());
    }
  }

  ola::client::OlaClient& client() { return session_->client(); }
  unsigned next() { return ++serial_; }

  // Runs the connection until `done` holds; fails when olad goes away or
  // `wait` passes first.
  template <typename Done>
  void runUntil(const Done& done, std::chrono::milliseconds wait) {
    if (session_->runUntil(done, wait, rdmPollPeriod)) return;
    // The session looks at `done` first, so an answer that came just before olad closed still
    // counts. After a false result, closed() tells a lost connection from a timeout.
    if (session_->closed()) {
      throw RdmError("olad on port " + std::to_string(session_->port()) + " went away");
    }
    throw RdmError("olad did not answer within " + inSeconds(wait));
  }

  void discovered(unsigned serial, const ola::client::Result& result,
                  const ola::rdm::UIDSet& uids) {
    if (serial != serial_) return;
    discovery_.done = true;
    discovery_.failure = result.Success() ? std::string() : result.Error();
    discovery_.uids.clear();
    for (auto it = uids.Begin(); it != uids.End(); ++it) discovery_.uids.push_back(it->ToString());
  }

  void answered(unsigned serial, const ola::client::Result& result,
                const ola::client::RDMMetadata& metadata, const ola::rdm::RDMResponse* response) {
    // The client makes the response for the callback and leaves it there.
    const std::unique_ptr<const ola::rdm::RDMResponse> owned(response);
    // Comes after the response has its owner, because a late answer is ignored but must still be
    // deleted.
    if (serial != serial_) return;
    outcome_ = RdmOutcome{};
    outcome_.done = true;
    // Failures are sorted from the near end outwards: first the call to olad, then the RDM
    // exchange. What remains is the responder's own answer, which can still be a refusal.
    if (!result.Success()) {
      outcome_.failure = result.Error();
    } else if (metadata.response_code != ola::rdm::RDM_COMPLETED_OK || !response) {
      outcome_.failure = ola::rdm::StatusCodeToString(metadata.response_code);
    } else {
      outcome_.type = response->ResponseType();
      // Copied, as the response is deleted on return; the explicit length keeps zero bytes in the
      // data.
      outcome_.data.assign(reinterpret_cast<const char*>(response->ParamData()),
                           response->ParamDataSize());
    }
  }

  struct Discovery {
    bool done = false;
    std::string failure;
    std::vector<std::string> uids;
  };
  Discovery discovery_;
  RdmOutcome outcome_;
  RdmTimeouts timeouts_;

 private:
  std::unique_ptr<OlaSession> session_;
  // Shared by discoveries and requests, so starting either one makes every earlier answer stale.
  unsigned serial_ = 0;
};

RdmClient::RdmClient(std::uint16_t port, std::uint32_t universe, RdmTimeouts timeouts)
    : universe_(universe), connection_(std::make_unique<Connection>(port, timeouts)) {}

// Defaulted here, where Connection is complete, as unique_ptr needs to delete it.
RdmClient::~RdmClient() = default;

std::vector<std::string> RdmClient::discover() {
  Connection& c = *connection_;
  // Without this the `done` of an earlier discovery would end the wait at once with the old list.
  c.discovery_ = {};
  c.client().RunDiscovery(universe_, ola::client::DISCOVERY_FULL,
                          ola::NewSingleCallback(&c, &Connection::discovered, c.next()));
  c.runUntil([&c] { return c.discovery_.done; }, c.timeouts_.discovery);
  if (!c.discovery_.failure.empty()) {
    throw RdmError("olad refuses discovery on universe " + std::to_string(universe_) + ": " +
                   c.discovery_.failure);
  }
  return c.discovery_.uids;
}

namespace {

std::string responderWords(const std::string& uid, std::uint16_t subDevice) {
  // Sub-device 0 is the root device in RDM, so it is left out of the words.
  return "responder " + uid + (subDevice ? " sub-device " + std::to_string(subDevice) : "");
}

// The responder's answer as data, or none for a refusal.
std::optional<std::string> acknowledged(const RdmOutcome& outcome, const std::string& uid,
                                        std::uint16_t subDevice, std::uint16_t pid) {
  const std::string what = responderWords(uid, subDevice) + ", " + rdmParameterWords(pid) + ": ";
  if (!outcome.failure.empty()) throw RdmError(what + outcome.failure);
  // An acknowledgement without data returns an empty string, which is still a value and so
  // distinct from a refusal.
  if (outcome.type == ola::rdm::RDM_ACK) return outcome.data;
  if (outcome.type == ola::rdm::RDM_NACK_REASON) return std::nullopt;
  // Other types, such as a timer acknowledgement, end as an error; no follow-up request is sent.
  throw RdmError(what + "answers with response type " + std::to_string(outcome.type) +
                 ", neither an acknowledgement nor a refusal");
}

}  // namespace

RdmOutcome RdmClient::send(bool setting, const std::string& uid, std::uint16_t subDevice,
                           std::uint16_t pid, std::string_view data) {
  Connection& c = *connection_;
  // Parsed first, so a malformed UID throws before anything is sent.
  const auto target = uidOf(uid);
  c.outcome_ = {};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  const auto size = static_cast<unsigned>(data.size());
  const ola::client::SendRDMArgs args(ola::NewSingleCallback(&c, &Connection::answered, c.next()));
  if (setting) {
    c.client().RDMSet(universe_, *target, subDevice, pid, bytes, size, args);
  } else {
    c.client().RDMGet(universe_, *target, subDevice, pid, bytes, size, args);
  }
  c.runUntil([&c] { return c.outcome_.done; }, c.timeouts_.request);
  return c.outcome_;
}

std::optional<std::string> RdmClient::get(const std::string& uid, std::uint16_t pid,
                                          std::string_view data, std::uint16_t subDevice) {
  // A refusal gives an empty optional here, without its reason, whereas set() throws RdmRefusal.
  return acknowledged(send(false, uid, subDevice, pid, data), uid, subDevice, pid);
}

void RdmClient::set(const std::string& uid, std::uint16_t pid, std::string_view data,
                    std::uint16_t subDevice) {
  const RdmOutcome outcome = send(true, uid, subDevice, pid, data);
  if (acknowledged(outcome, uid, subDevice, pid)) return;
  const std::string& reason = outcome.data;
  std::string why = "no reason given";
  if (reason.size() == 2) {
    // The reason comes high byte first: 0x01 0x02 gives 258. The casts to unsigned keep a byte of
    // 0x80 or more from turning negative where char is signed.
    why = ola::rdm::NackReasonToString(static_cast<std::uint16_t>(
        (static_cast<std::uint8_t>(reason[0]) << 8) | static_cast<std::uint8_t>(reason[1])));
  }
  throw RdmRefusal(responderWords(uid, subDevice) + " refuses the " + rdmParameterWords(pid) +
                   ": " + why);
}

}  // namespace kelvo::host
