/*
 * Draws a level cell as a filled background, an outline when selected and a centred number.
 * layOut() fills a table with one text for each value 0..255, at construction and again when the
 * units change, and paint() uses the cell's value as the index into it.
 */
#include "host/window/cell_painter.h"

#include <QPainter>

#include "host/window/units.h"

namespace kelvo::host::window {

CellPainter::CellPainter(const Units& units, QObject* parent)
    : QStyledItemDelegate(parent), units_(units) {
  layOut();
  connect(&units, &Units::changed, this, [this] { layOut(); });
}

void CellPainter::layOut() {
  for (int v = 0; v < 256; ++v) {
    values_[static_cast<std::size_t>(v)].setText(units_.levelText(v));
    values_[static_cast<std::size_t>(v)].setPerformanceHint(QStaticText::AggressiveCaching);
  }
}

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
  const QRect& r = option.rect;
  painter->fillRect(r, index.data(Qt::BackgroundRole).value<QColor>());
  if (option.state & QStyle::State_Selected) {
    painter->setPen(option.palette.color(QPalette::Highlight));
    // The outline comes out one pixel wider than its rectangle, so 29 fits a 30 pixel cell.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
  }
  const int value = index.data(Qt::DisplayRole).toInt();
  // Keeps the index within the 256 texts; data that is no number reads as 0 and is drawn so.
  if (value < 0 || value > 255) return;
  const QStaticText& text = values_[static_cast<std::size_t>(value)];
  painter->setFont(option.font);
  painter->setPen(Qt::black);
  const QSizeF size = text.size();
  painter->drawStaticText(
      QPointF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2),
      text);
}

}  // namespace kelvo::host::window
