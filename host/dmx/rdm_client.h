#pragma once

// RDM through olad on one universe: discovery of the responders and GET and
// SET of their parameters, each waited for on the calling thread. Speaks to
// olad on the loopback address only and never starts it. Every failure is an
// RdmError saying what went wrong: olad missing or gone, no answer in time,
// a refused universe, a responder that does not answer or answers with
// something other than an acknowledgement or a refusal.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::host {

struct RdmOutcome;

class RdmError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The responder answered a SET with a refusal (a NACK), its reason said.
class RdmRefusal : public RdmError {
 public:
  using RdmError::RdmError;
};

struct RdmTimeouts {
  // A full discovery walks the whole line, so it may take a while.
  std::chrono::milliseconds discovery{30'000};
  std::chrono::milliseconds request{5'000};
};

class RdmClient {
 public:
  RdmClient(std::uint16_t port, std::uint32_t universe, RdmTimeouts timeouts = {});
  ~RdmClient();
  RdmClient(const RdmClient&) = delete;
  RdmClient& operator=(const RdmClient&) = delete;

  // A full discovery: the responders' UIDs ("7a70:00000001"), in UID order.
  std::vector<std::string> discover();
  // The parameter's data from the root device (0) or a sub-device (from 1);
  // none when the responder refuses it (it has no such parameter, or not for
  // that data).
  std::optional<std::string> get(const std::string& uid, std::uint16_t pid,
                                 std::string_view data = {}, std::uint16_t subDevice = 0);
  // A refusal fails as an RdmRefusal, with the responder's reason.
  void set(const std::string& uid, std::uint16_t pid, std::string_view data,
           std::uint16_t subDevice = 0);

 private:
  class Connection;
  RdmOutcome send(bool setting, const std::string& uid, std::uint16_t subDevice, std::uint16_t pid,
                  std::string_view data);

  std::uint32_t universe_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace kelvo::host
