#include "host/window/status_note.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace kelvo::host::window {

void showStatus(QWidget* anywhere, const QString& text) {
  if (auto* main = qobject_cast<QMainWindow*>(anywhere->window())) {
    main->statusBar()->showMessage(text, statusNoteMs);
  }
}

void showFailure(const QString& text) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* main = qobject_cast<QMainWindow*>(w);
    if (!main || main->objectName() != "kelvo-host") continue;
    QStatusBar* bar = main->statusBar();
    // Shown first, so that an earlier failure's colour goes with its note.
    bar->showMessage(text);
    bar->setStyleSheet(QString("QStatusBar { color: %1; }").arg(failureColour));
    // The next note takes the colour away.
    QObject::connect(
        bar, &QStatusBar::messageChanged, bar, [bar] { bar->setStyleSheet({}); },
        Qt::SingleShotConnection);
    return;
  }
}

}  // namespace kelvo::host::window
