/*
 * Copies the host's rig into a read-only table, once on construction and again on each reload().
 * The cells hold text, not links to the rig, so they go stale when the rig changes until reload()
 * runs.
 */
#include "host/window/devices_dialog.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include "host/window/read_only_table.h"

namespace kelvo::host::window {

DevicesDialog::DevicesDialog(Host& host, QWidget* parent)
    : QDialog(parent), host_(host), table_(new QTableWidget(this)) {
  setObjectName("devices");
  setWindowTitle("kelvo-host: devices");
  makeReadOnlyTable(*table_, {"#", "Name", "Id", "Type", "Start", "Channels"});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  resize(640, 360);
  reload();
}

void DevicesDialog::reload() {
  const auto& devices = host_.rig().devices;
  // Rows beyond the new count go away with their items, so a shorter rig leaves no old devices
  // behind.
  table_->setRowCount(static_cast<int>(devices.size()));
  for (int row = 0; row < static_cast<int>(devices.size()); ++row) {
    const RigDevice& d = devices[static_cast<std::size_t>(row)];
    const QStringList cells{QString::number(row + 1),     QString::fromStdString(d.name),
                            QString::fromStdString(d.id), QString::fromStdString(d.type),
                            QString::number(d.start),     QString::number(d.channelCount())};
    for (int c = 0; c < cells.size(); ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
  }
}

}  // namespace kelvo::host::window
