#include "tests/support/host_object.h"

#include "platform/com/module_count.h"

namespace kelvo::testing {

HostObject::HostObject(std::shared_ptr<HostState> state, std::string name)
    : state_(std::move(state)), name_(std::move(name)) {
  com::moduleCount().objectDestroyed();
}

HostObject::~HostObject() {
  com::moduleCount().objectCreated();
}

com::Variant HostObject::answer(com::Args& args, const Own& own) const {
  if (const HostState::Answer* script = state_->scriptFor(name_, args.member())) {
    return (*script)(args);
  }
  return own(args);
}

}  // namespace kelvo::testing
