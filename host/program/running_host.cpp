#include "host/program/running_host.h"

namespace kelvo::host {

RunningHost::RunningHost(Host& host, window::MainWindow::Memory memory) : window_(host, memory) {
  window_.show();
  QObject::connect(&trim_, &QTimer::timeout, [&host] { host.forgetEndedCalls(); });
  trim_.start(trimMs);
}

}  // namespace kelvo::host
