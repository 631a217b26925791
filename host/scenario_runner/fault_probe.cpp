/*
 * Makes one chosen call into the host fail and follows what becomes of its error text. attach()
 * orders the failure and listens to both call logs. From then on called() records the failing call
 * and the first later one from the same context, while answered() and box() look for the text
 * coming back out. judge() turns these findings into a verdict.
 */
#include "host/scenario_runner/fault_probe.h"

#include "host/host.h"
#include "platform/com/call_context.h"

namespace kelvo::scenario {

namespace {

std::string nameOf(const com::CallRecord& call) {
  return call.object + "." + call.member;
}

std::string lineText(int line) {
  if (line == FaultProbe::loading) return "while the host loads the plug-in";
  if (line == FaultProbe::shuttingDown) return "while the host shuts down";
  return "at line " + std::to_string(line);
}

}  // namespace

FaultProbe::FaultProbe(std::size_t failing, const ProgressWriter& progress)
    : failing_(failing),
      progress_(progress),
      error_("Host error in call " + std::to_string(failing)) {}

void FaultProbe::attach(host::Host& host) {
  if (failing_ > 0) {
    host.calls().failCallNumber(failing_, com::Error(com::codes::hostError, error_));
  }
  host.calls().addListener([this](const com::CallRecord& call) { called(call); });
  host.outgoing().addListener([this](const com::CallRecord& call) { answered(call); });
}

void FaultProbe::called(const com::CallRecord& call) {
  ++calls_;
  if (failing_ == 0) return;
  const std::uint64_t context = com::currentCallContext();
  if (!fault_) {
    // The text is compared too, so that a call failing for another reason is not taken for the
    // ordered one.
    if (call.outcome == com::CallRecord::Outcome::Failed && call.error == error_) {
      fault_ = Fault{context, {line_, nameOf(call)}};
      // Reported now and not in judge(), which a run that crashes never reaches.
      progress_.fault(line_, fault_->call.call);
    }
  } else if (!after_ && context == fault_->context) {
    after_ = FaultedCall{line_, nameOf(call)};
  }
}

void FaultProbe::answered(const com::CallRecord& call) {
  // Searched for within the text, since a handler may wrap the error in words of its own.
  if (fault_ && call.outcome == com::CallRecord::Outcome::Failed &&
      call.error.find(error_) != std::string::npos) {
    told_ = true;
  }
}

void FaultProbe::box(const forms::Box& box) {
  if (fault_ && box.text.find(error_) != std::string::npos) told_ = true;
}

Verdict FaultProbe::judge(const Verdict& scenario) const {
  if (failing_ == 0) {
    if (scenario.passed) progress_.calls(calls_);
    return scenario;
  }
  // A scenario that failed by itself keeps its verdict, and without a fault there is nothing to
  // judge.
  if (!fault_ || !scenario.passed) return scenario;
  if (!told_) {
    return Verdict::fail(fault_->call.line,
                         "expected the error in a box or in the failing host call, got neither");
  }
  if (after_) {
    return Verdict::fail(fault_->call.line,
                         "expected no further host call from the failed handler, got " +
                             after_->call + " " + lineText(after_->line));
  }
  return scenario;
}

}  // namespace kelvo::scenario
