#pragma once

// Mouse input as the window system delivers it. QTest's widget functions
// send a double click as a lone double-click event; through the window, a
// double click comes as press, release, press, double click, release, as
// from a real mouse.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace forms_test {

inline void doubleClick(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* top = widget->window();
  QTest::mouseDClick(top->windowHandle(), button, {}, widget->mapTo(top, pos));
}

}  // namespace forms_test
