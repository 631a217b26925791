#pragma once

// The rig's devices, one row each: number, name, identifier, type, first
// channel and channel count.

#include <QDialog>

#include "host/host.h"

class QTableWidget;

namespace kelvo::host::window {

class DevicesDialog : public QDialog {
 public:
  explicit DevicesDialog(Host& host, QWidget* parent = nullptr);

  // Reads the rig again.
  void reload();
  QTableWidget& table() { return *table_; }

 private:
  Host& host_;
  QTableWidget* table_;
};

}  // namespace kelvo::host::window
