#pragma once

// One run of a fault sweep, in the scenario's own process: either the run
// that counts the plug-in's calls into the host, or the run in which
// exactly call k fails with a host error. The probe watches the run's calls
// (in the call contexts they were made in) and its boxes, and judges the run
// once its host has gone:
// - the error reached the user (a box that shows it) or the host (its call
//   into the plug-in failed with it);
// - the handler or host call that made the failing call made no host call
//   after it (calls of other handlers started afterwards are theirs).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/scenario_runner/progress.h"
#include "host/scenario_runner/verdict.h"
#include "platform/com/call_log.h"
#include "platform/forms/message_box.h"

namespace kelvo::host {
class Host;
}

namespace kelvo::scenario {

class FaultProbe {
 public:
  // Line numbers for the phases around the statements.
  static constexpr int loading = 0;
  static constexpr int shuttingDown = -1;

  // `failing`: the call to fail, from 1; 0 counts the calls instead.
  FaultProbe(std::size_t failing, const ProgressWriter& progress);
  FaultProbe(const FaultProbe&) = delete;
  FaultProbe& operator=(const FaultProbe&) = delete;

  // Orders the failure and watches the host's call logs; before the host
  // loads any module; the probe outlives the host.
  void attach(host::Host& host);
  // The statement that runs from now on, or one of the phases above.
  void atLine(int line) noexcept { line_ = line; }
  void box(const forms::Box& box);

  // Whether the call has failed: from then on the run's statements are not
  // held to what they expect.
  bool faulted() const noexcept { return fault_.has_value(); }

  // The run's verdict from the scenario's own: the counting run reports its
  // count; a run whose call failed passes when the failure was handled.
  Verdict judge(const Verdict& scenario) const;

 private:
  void called(const com::CallRecord& call);
  void answered(const com::CallRecord& call);

  std::size_t failing_;
  const ProgressWriter& progress_;
  std::string error_;  // the failing call's error text
  int line_ = loading;
  std::size_t calls_ = 0;

  struct Fault {
    std::uint64_t context;
    FaultedCall call;
  };
  std::optional<Fault> fault_;
  std::optional<FaultedCall> after_;  // the first call the failed handler made after it
  bool told_ = false;                 // the error reached the user or the host
};

}  // namespace kelvo::scenario
