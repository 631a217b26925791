#pragma once

// Paints the call log's cells as the style's item delegate does (a plain
// text, left and centred in height, on the style's item background), but
// lays each text out once instead of several times (measured, elided and
// drawn), and draws no background where a cell has none, so that a batch
// of new rows holds the user-interface thread for less time. Cells of the
// same text (directions, members, results) reuse their layout.

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace kelvo::host::window {

class CallLogPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // The laid-out texts by what they show, emptied when it reaches its size.
  static constexpr qsizetype laidOutTexts = 4096;
  const QStaticText& laidOut(const QString& text) const;
  mutable QHash<QString, QStaticText> texts_;
};

}  // namespace kelvo::host::window
