/*
 * Applies a frame's changed channels in order, as console levels or as desk moves, until one
 * fails.
 */
#include "host/dmx/console_input.h"

#include "host/host.h"
#include "platform/com/error.h"

namespace kelvo::host {

void moveDeskFromConsole(Host& host, DmxMerge merge, const std::vector<DmxChange>& changes,
                         const std::function<void(const std::string&)>& report) {
  for (const DmxChange& change : changes) {
    try {
      if (merge == DmxMerge::highest) {
        host.state().output.setConsole(change.channel, change.value);
      } else {
        host.desk(change.channel, change.value);
      }
    } catch (const com::Error& e) {
      report("DMX input: channel " + std::to_string(change.channel) + ": " + e.description());
      // Channels already moved keep their new values, and a failing frame gives one report, not
      // one per channel.
      return;
    }
  }
}

}  // namespace kelvo::host
