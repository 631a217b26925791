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

void expectArguments(const com::Args& args, std::size_t min, std::size_t max) {
  std::size_t n = args.size();
  while (n > min && args[n - 1].isMissing()) --n;
  if (n < min || n > max) {
    const std::string wanted =
        min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw com::Error::wrongArguments(
        args.member(), "expects " + wanted + " argument(s), got " + std::to_string(args.size()));
  }
}

}  // namespace kelvo::testing
