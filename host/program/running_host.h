#pragma once

// What a plain run of the host keeps up while its event loop runs: the main
// window, shown, and the trimming of the host's call logs once a second, so
// that a run of any length holds only the calls of its last second.

#include <QTimer>

#include "host/host.h"
#include "host/window/main_window.h"

namespace kelvo::host {

class RunningHost {
 public:
  static constexpr int trimMs = 1000;

  RunningHost(Host& host, window::MainWindow::Memory memory);
  window::MainWindow& window() { return window_; }

 private:
  window::MainWindow window_;
  QTimer trim_;
};

}  // namespace kelvo::host
