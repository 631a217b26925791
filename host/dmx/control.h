#pragma once

// The host's real DMX as the user controls it: linked to olad with some
// settings, linked again with others (the DMX panel's Reconnect), and the
// connection's state kept in one place across links, so whatever shows it
// follows every link. In a build without libola nothing links, and the
// settings stay unused.

#include <functional>
#include <memory>
#include <string>

#include "host/dmx/connection.h"
#include "host/dmx/settings.h"

namespace kelvo::host {

class DmxLink;
class Host;

class DmxControl {
 public:
  static constexpr bool built = KELVO_HAVE_OLA != 0;

  // `report` is told of problems, as DmxLink's and DmxConnection's are.
  DmxControl(Host& host, std::function<void(const std::string&)> report);
  ~DmxControl();
  DmxControl(const DmxControl&) = delete;
  DmxControl& operator=(const DmxControl&) = delete;

  // Closes the link there is and opens one with these settings (none when
  // they name no universe). Fails with std::invalid_argument for settings
  // checkDmxSettings refuses, leaving the link as it was, and with
  // std::logic_error in a build without libola.
  void link(const DmxSettings& settings);
  bool linked() const;

  DmxConnection& connection() { return connection_; }
  const DmxSettings& settings() const { return connection_.settings(); }

 private:
  Host& host_;
  std::function<void(const std::string&)> report_;
  DmxConnection connection_;
  std::unique_ptr<DmxLink> link_;
};

}  // namespace kelvo::host
