/*
 * Draws a cell in two steps: the style paints the background, selection and focus frame where
 * there are any, then the text goes on top from a cached layout. paint() asks laidOut() for the
 * full text and, when that is wider than the cell, once more for the elided text, so both forms
 * sit in the same cache.
 */
#include "host/window/call_log_painter.h"

#include <QApplication>
#include <QPainter>

namespace kelvo::host::window {

// The reference points into the hash and holds only until the next call, which may clear or rehash
// it; paint() keeps just the latest.
const QStaticText& CallLogPainter::laidOut(const QString& text) const {
  if (const auto found = texts_.constFind(text); found != texts_.cend()) return *found;
  if (texts_.size() >= laidOutTexts) texts_.clear();
  QStaticText laid(text);
  // Without this, a text that looks like markup would be drawn as rich text.
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  return *texts_.insert(text, laid);
}

void CallLogPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // Emptied so that the style draws no text beneath the cached one.
  item.text.clear();
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // The background, the selection and the focus frame, as the style has
  // them; a plain cell has none of them.
  const bool plain = !(item.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
                     item.backgroundBrush.style() == Qt::NoBrush &&
                     !(item.features & QStyleOptionViewItem::Alternate);
  if (!plain) style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  if (text.isEmpty()) return;

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect room = item.rect.adjusted(margin, 0, -margin, 0);
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled)  ? QPalette::Disabled
                                     : !(item.state & QStyle::State_Active) ? QPalette::Inactive
                                                                            : QPalette::Normal;
  const QPalette::ColorRole role =
      item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
  painter->save();
  painter->setPen(item.palette.color(group, role));
  painter->setFont(item.font);
  const QStaticText* laid = &laidOut(text);
  if (laid->size().width() > room.width()) {
    laid = &laidOut(item.fontMetrics.elidedText(text, item.textElideMode, room.width()));
  }
  // Placed as the style places a line: centred on whole pixels.
  const int height = static_cast<int>(laid->size().height());
  // A 20 pixel cell at y 40 with a 15 pixel text gives 40 + 5 / 2 = 42.
  const int top = room.y() + (room.height() - height) / 2;
  painter->drawStaticText(QPoint(room.x(), top), *laid);
  painter->restore();
}

}  // namespace kelvo::host::window
