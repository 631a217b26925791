#include "host/host_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/message_box.h"

namespace kelvo::host {

HostWindow::HostWindow(Host& host) : plugins_(host.plugins()), modules_(new QListWidget(this)) {
  setWindowTitle("kelvo-host");
  auto* show = new QPushButton("Show tool window", this);
  auto* quit = new QPushButton("Quit", this);
  for (const auto& plugin : plugins_) {
    modules_->addItem(QString::fromStdString(plugin->title() + " (" + plugin->shortName() + ")  " +
                                             plugin->file()));
  }
  if (modules_->count() > 0) modules_->setCurrentRow(0);
  show->setEnabled(modules_->count() > 0);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(show);
  buttons->addStretch();
  buttons->addWidget(quit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(modules_);
  layout->addLayout(buttons);

  connect(show, &QPushButton::clicked, this, [this] { showTool(); });
  connect(modules_, &QListWidget::itemActivated, this, [this] { showTool(); });
  connect(quit, &QPushButton::clicked, qApp, &QApplication::quit);
}

void HostWindow::showTool() {
  const int row = modules_->currentRow();
  if (row < 0 || row >= static_cast<int>(plugins_.size())) return;
  const auto& plugin = plugins_[static_cast<std::size_t>(row)];
  // A window closed through its title bar is unloaded: load it again first,
  // as the Tools menu does. The plug-in's answers to both say nothing about
  // the window; whether it is open does.
  try {
    plugin->loadWindow();
    plugin->showWindow();
    if (!plugin->isOpen()) throw com::Error(com::codes::hostError, "it is not open afterwards");
  } catch (const com::Error& e) {
    forms::messageBox(plugin->shortName() + ": the tool window cannot be shown: " + e.description(),
                      "kelvo-host");
  }
}

}  // namespace kelvo::host
