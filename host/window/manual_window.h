#pragma once

// The host's manual in a window of its own (Help, F1): the host's README as
// it ships inside the program.

#include <QDialog>

class QTextBrowser;

namespace kelvo::host::window {

class ManualWindow : public QDialog {
 public:
  explicit ManualWindow(QWidget* parent = nullptr);

  QTextBrowser& text() { return *text_; }

 private:
  QTextBrowser* text_;
};

}  // namespace kelvo::host::window
