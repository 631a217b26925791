#pragma once

// Each plug-in's stream, one row each, read once a second: whether it is
// the active tool, its writes per second over the last second, its used
// channels and its last channel and value.

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <map>

#include "host/host.h"

class QTableWidget;

namespace kelvo::host::window {

class StreamPanel : public QWidget {
 public:
  explicit StreamPanel(Host& host, QWidget* parent = nullptr);

  // Reads the streams again; the rates count the writes since the last
  // reading, over the time given.
  void update(double seconds);
  QTableWidget& table() { return *table_; }

 private:
  Host& host_;
  QTableWidget* table_;
  QTimer tick_;
  std::map<int, std::uint64_t> writes_;
};

}  // namespace kelvo::host::window
