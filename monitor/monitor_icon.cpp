/*
 * Paints one drawing, laid out on a 32 by 32 grid and scaled to the wanted size, at 16, 32 and 48
 * pixels and gathers the pixmaps in one icon.
 */
#include "monitor/monitor_icon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace kelvo {

namespace {

QPixmap drawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);

  // The sheet of the capture list.
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(3, 2, 22, 28), 2, 2);

  // Its lines.
  p.setPen(QPen(QColor(70, 90, 160), 2));
  // Rows 8, 16 and 24 run to x 21, rows 12 and 20 stop at 17.
  for (int y = 8; y <= 24; y += 4) p.drawLine(QPointF(7, y), QPointF(y % 8 == 0 ? 21 : 17, y));

  // The running lamp.
  p.setPen(QPen(QColor(0, 90, 0), 1.5));
  p.setBrush(QColor(0, 255, 0));
  p.drawEllipse(QPointF(25, 25), 5.5, 5.5);
  return pixmap;
}

}  // namespace

QIcon monitorIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(drawIcon(size));
  return icon;
}

}  // namespace kelvo
