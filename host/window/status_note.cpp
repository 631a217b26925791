/*
 * Finds the status bar through the widget's top-level window; the widget must not be null.
 */
#include "host/window/status_note.h"

#include <QMainWindow>
#include <QStatusBar>

namespace kelvo::host::window {

void showStatus(QWidget* anywhere, const QString& text) {
  if (auto* main = qobject_cast<QMainWindow*>(anywhere->window())) {
    main->statusBar()->showMessage(text, statusNoteMs);
  }
}

}  // namespace kelvo::host::window
