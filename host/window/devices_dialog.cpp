#include "host/window/devices_dialog.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvo::host::window {

DevicesDialog::DevicesDialog(Host& host, QWidget* parent)
    : QDialog(parent), host_(host), table_(new QTableWidget(0, 6, this)) {
  setObjectName("devices");
  setWindowTitle("kelvo-host: devices");
  table_->setHorizontalHeaderLabels({"#", "Name", "Id", "Type", "Start", "Channels"});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  resize(640, 360);
  reload();
}

void DevicesDialog::reload() {
  const auto& devices = host_.rig().devices;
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
