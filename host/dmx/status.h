#pragma once

// The DMX connection as a line of text that follows it (object name
// "dmx"): the host's main window shows it in its status bar.

#include <QLabel>

#include "host/dmx/connection.h"

namespace kelvo::host {

class DmxStatus : public QLabel {
 public:
  // `connection` must outlive the label.
  DmxStatus(const DmxConnection& connection, QWidget* parent = nullptr);
};

}  // namespace kelvo::host
