#pragma once

// The host's command system browsed: every module that offers commands
// (the host's, then each plug-in's command server) with its first- and
// second-level options as a tree, captions as the module gives them; the
// picked command is executed with a value out of 255.

#include <QWidget>

#include "host/host.h"

class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvo::host::window {

class CommandBrowser : public QWidget {
 public:
  explicit CommandBrowser(Host& host, QWidget* parent = nullptr);

  // Reads the modules and their options again.
  void reload();
  QTreeWidget& tree() { return *tree_; }
  QSpinBox& value() { return *value_; }
  QPushButton& execute() { return *execute_; }
  // The tree's item for module / first caption / second caption, or none.
  QTreeWidgetItem* find(const QString& module, const QString& first, const QString& second) const;

 private:
  void runPicked();

  Host& host_;
  QTreeWidget* tree_;
  QSpinBox* value_;
  QPushButton* execute_;
  QPushButton* reload_;
};

}  // namespace kelvo::host::window
