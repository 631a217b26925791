#pragma once

// What every behaviour of the recording host starts from: the shared state,
// its object's name in the log, and the scripts that answer in front of it.
// A recorded object is kelvo::HostObject<Behaviour, Interface>
// (host_skeleton/host_object.h): each call, by name or through the
// interface, is entered in the log once, then answered by the member's
// script when it has one, else by the behaviour's default.
//
// The host's objects are not the plug-in module's: a test binary links both,
// so a host object takes itself out of the binary's count of live objects,
// and DllCanUnloadNow answers for the plug-in's objects alone.

#include <memory>
#include <string>
#include <string_view>

#include "host_skeleton/host_object.h"
#include "tests/support/host_state.h"

namespace kelvo::testing {

class RecordedBehaviour {
 public:
  RecordedBehaviour(std::shared_ptr<HostState> state, std::string logName);
  ~RecordedBehaviour();
  RecordedBehaviour(const RecordedBehaviour&) = delete;
  RecordedBehaviour& operator=(const RecordedBehaviour&) = delete;

  com::CallLog& callLog() const noexcept { return state_->log; }
  std::string_view logName() const noexcept { return logName_; }
  // The answer the member's script gives this call, or none.
  std::shared_ptr<const HostState::Answer> scriptFor(std::string_view member) const {
    return state_->scriptFor(logName_, member);
  }

 protected:
  std::shared_ptr<HostState> state_;

 private:
  std::string logName_;
};

}  // namespace kelvo::testing
