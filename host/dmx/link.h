#pragma once

// The host's real DMX: its output sent to olad (--dmx-out) and a console's
// universe moving its desk (--dmx-in), with the state the host window shows.
// Made and used on the user-interface thread; the OLA clients run on
// threads of their own and reach the host only through queued calls.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/dmx/connection.h"
#include "host/dmx/output.h"
#include "host/dmx/receiver.h"
#include "host/dmx/sender.h"
#include "host/dmx/settings.h"
#include "host/host.h"

namespace kelvo::host {

class DmxLink {
 public:
  // `report` is told of problems: a refused universe, a desk move that
  // failed. The connection, which outlives the link, shows its state (and
  // tells olad missing once). `sent` is told of each frame olad took.
  DmxLink(Host& host, DmxConnection& connection, std::function<void(const std::string&)> report,
          DmxSender::Sent sent = {});
  ~DmxLink();
  DmxLink(const DmxLink&) = delete;
  DmxLink& operator=(const DmxLink&) = delete;

  DmxConnection& connection() { return connection_; }

 private:
  // Runs `call` on the user-interface thread, unless the link is gone by then.
  void queue(std::function<void()> call);

  Host& host_;
  std::function<void(const std::string&)> report_;
  DmxConnection& connection_;
  QObject context_;
  QTimer rate_;
  std::uint64_t sentBefore_ = 0;
  std::uint64_t receivedBefore_ = 0;
  std::unique_ptr<DmxSender> sender_;
  std::optional<DmxOutput> output_;
  std::unique_ptr<DmxReceiver> receiver_;
};

}  // namespace kelvo::host
