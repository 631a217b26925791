/*
 * Shows the connection's text and reads it again on each changed signal; Qt drops the link when
 * the label goes.
 */
#include "host/dmx/status.h"

namespace kelvo::host {

DmxStatus::DmxStatus(const DmxConnection& connection, QWidget* parent)
    : QLabel(QString::fromStdString(connection.text()), parent) {
  setObjectName("dmx");
  connect(&connection, &DmxConnection::changed, this,
          [this, &connection] { setText(QString::fromStdString(connection.text())); });
}

}  // namespace kelvo::host
