#include "tool/tool_icons.h"

#include <functional>

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace kelvo {

namespace {

using Painting = std::function<void(QPainter&)>;

// Draws `paint`, made on a 32 x 32 grid, at `size` pixels square.
QPixmap drawnAt(const Painting& paint, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  paint(p);
  p.end();
  return pixmap;
}

// `paint` at the sizes a title bar and a task bar ask for.
QIcon drawn(const Painting& paint) {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(drawnAt(paint, size));
  return icon;
}

void paintTool(QPainter& p) {
  // The window.
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(235, 235, 235));
  p.drawRoundedRect(QRectF(4, 2, 24, 28), 2, 2);
  // Its buttons, the last one apart like Exit.
  p.setPen(QPen(QColor(60, 60, 120), 1));
  p.setBrush(QColor(120, 150, 220));
  for (int y : {6, 11, 16}) p.drawRect(QRectF(8, y, 16, 3.5));
  p.setBrush(QColor(220, 120, 90));
  p.drawRect(QRectF(8, 24, 16, 3.5));
}

}  // namespace

QIcon toolIcon() {
  return drawn(paintTool);
}

QPixmap toolIconAt(int size) {
  return drawnAt(paintTool, size);
}

QIcon projectIcon() {
  return drawn([](QPainter& p) {
    // The folder's back, with its tab.
    p.setPen(QPen(QColor(120, 80, 10), 1.5));
    p.setBrush(QColor(230, 180, 60));
    p.drawRoundedRect(QRectF(2, 7, 28, 21), 2, 2);
    p.drawRect(QRectF(2, 4, 11, 4));
    // The sheet.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 9, 18, 14));
    p.setPen(QPen(QColor(70, 90, 160), 1.5));
    for (int y : {13, 17}) p.drawLine(QPointF(10, y), QPointF(22, y));
    // The folder's front.
    p.setPen(QPen(QColor(120, 80, 10), 1.5));
    p.setBrush(QColor(245, 200, 80));
    p.drawRoundedRect(QRectF(2, 18, 28, 10), 2, 2);
  });
}

}  // namespace kelvo
