#pragma once

// The host's own small window until its application window exists: the
// loaded modules, a button that loads and shows the chosen module's tool
// window through IExternalWindow (a box says why when it cannot), and Quit.

#include <QWidget>
#include <memory>
#include <vector>

#include "host/host.h"

class QListWidget;

namespace kelvo::host {

class HostWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HostWindow(Host& host);

 private:
  void showTool();

  std::vector<std::shared_ptr<PluginDriver>> plugins_;
  QListWidget* modules_;
};

}  // namespace kelvo::host
