/*
 * Shows a Markdown text from the program's own Qt resources in a read-only browser; if the
 * resource cannot be opened, the window still appears, with the reason in place of the text.
 */
#include "host/window/manual_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kelvo::host::window {

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent), text_(new QTextBrowser(this)) {
  setObjectName("manual");
  setWindowTitle("kelvo-host manual");
  text_->setObjectName("manualText");
  text_->setOpenExternalLinks(false);
  QFile file(":/kelvo-host/manual.md");
  if (file.open(QIODevice::ReadOnly)) {
    text_->setMarkdown(QString::fromUtf8(file.readAll()));
  } else {
    text_->setPlainText("The manual is missing from this build: " + file.errorString());
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  resize(760, 640);
}

}  // namespace kelvo::host::window
