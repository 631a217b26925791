/*
 * Rebuilds the menu from Qt's live top-level widgets each time it is about to show, so no separate
 * list of windows has to be kept in step with the plug-in.
 */
#include "host/window/window_menu.h"

#include <QApplication>
#include <QPointer>

namespace kelvo::host::window {

WindowMenu::WindowMenu(QWidget* parent) : QMenu("&Window", parent) {
  setObjectName("windowMenu");
  connect(this, &QMenu::aboutToShow, this, [this] { fill(); });
  fill();
}

QWidgetList WindowMenu::pluginWindows() {
  QWidgetList windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits("kelvo::forms::FormWindow") && w->isVisible()) windows << w;
  }
  return windows;
}

void WindowMenu::bringBack(QWidget* window) {
  // Clears the minimised bit alone, so a window that was maximised before comes back maximised.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

void WindowMenu::fill() {
  clear();
  const QWidgetList windows = pluginWindows();
  if (windows.isEmpty()) addAction("(no plug-in window is open)")->setEnabled(false);
  for (QWidget* w : windows) {
    // The window may be hidden or destroyed between filling and picking; the QPointer then turns
    // null and the pick does nothing.
    const QPointer<QWidget> target = w;
    addAction(QString("%1 (%2)").arg(w->windowTitle(), w->objectName()), this, [target] {
      if (target && target->isVisible()) bringBack(target);
    });
  }
}

}  // namespace kelvo::host::window
