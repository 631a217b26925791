#pragma once

// What a plain run of the host keeps up while its event loop runs: the main
// window, shown, and the trimming of the host's call logs once a second,
// and sooner whenever `trimCalls` calls have come since the last trim, so
// that a run holds only its latest calls however fast a plug-in calls.

#include <cstddef>

#include <QTimer>

#include "host/host.h"
#include "host/window/main_window.h"

namespace kelvo::host {

class RunningHost {
 public:
  static constexpr int trimMs = 1000;
  static constexpr std::size_t trimCalls = 65536;

  RunningHost(Host& host, window::MainWindow::Memory memory);
  ~RunningHost();
  RunningHost(const RunningHost&) = delete;
  RunningHost& operator=(const RunningHost&) = delete;

  window::MainWindow& window() { return window_; }

 private:
  void trim();
  void counted();

  Host& host_;
  window::MainWindow window_;
  QTimer trim_;
  std::size_t sinceTrim_ = 0;
  bool trimPosted_ = false;
  std::size_t inListener_;
  std::size_t outListener_;
};

}  // namespace kelvo::host
