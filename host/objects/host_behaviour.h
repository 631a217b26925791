#pragma once

// What every behaviour of the reference host starts from: the host state it
// works on and its object's name in the call log (the host's calls()). A
// host object is kelvo::HostObject<Behaviour, Interface> (host_skeleton/
// host_object.h): each call from the plug-in, by name or through the
// interface, is entered once and answered by the behaviour, and a failure
// order of the log fails it either way.

#include <memory>
#include <string>
#include <string_view>

#include "host/state/host_state.h"
#include "host_skeleton/host_object.h"

namespace kelvo::host {

class HostBehaviour {
 public:
  HostBehaviour(std::shared_ptr<HostState> state, std::string logName)
      : state_(std::move(state)), logName_(std::move(logName)) {}

  com::CallLog& callLog() const noexcept { return state_->calls; }
  std::string_view logName() const noexcept { return logName_; }

 protected:
  std::shared_ptr<HostState> state_;

 private:
  std::string logName_;
};

}  // namespace kelvo::host
