/*
 * Replaces the DMX link when settings change while keeping one connection object, so its listeners
 * stay attached.
 */
#include "host/dmx/control.h"

#include <stdexcept>

#if KELVO_HAVE_OLA
#include "host/dmx/link.h"
#endif

namespace kelvo::host {

#if !KELVO_HAVE_OLA
// Never made in a build without libola; the pointer needs a whole type.
class DmxLink {};
#endif

// report_ takes a copy first and connection_ then takes the original; this relies on report_ being
// declared before connection_.
DmxControl::DmxControl(Host& host, std::function<void(const std::string&)> report)
    : host_(host), report_(report), connection_({}, std::move(report)) {}

DmxControl::~DmxControl() = default;

void DmxControl::link(const DmxSettings& settings) {
  if (!built) throw std::logic_error("this kelvo-host was built without libola: it has no DMX");
  checkDmxSettings(settings);
  // The old link must be gone before the restart, or its timer and queued calls could still write
  // into the cleared connection.
  link_.reset();
  connection_.restart(settings);
#if KELVO_HAVE_OLA
  if (settings.any()) link_ = std::make_unique<DmxLink>(host_, connection_, report_);
#endif
}

bool DmxControl::linked() const {
  return link_ != nullptr;
}

}  // namespace kelvo::host
