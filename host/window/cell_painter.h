#pragma once

// Paints the output grid's cells: the background of the winning source and
// the value centred, from texts laid out once for the 256 values. Qt's own
// item painting lays out each cell's text afresh, which costs more than a
// frame for a universe whose every channel changed.

#include <QStaticText>
#include <QStyledItemDelegate>
#include <array>

namespace kelvo::host::window {

class CellPainter : public QStyledItemDelegate {
 public:
  explicit CellPainter(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  std::array<QStaticText, 256> values_;
};

}  // namespace kelvo::host::window
