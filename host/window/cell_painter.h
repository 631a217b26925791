#pragma once

// Paints the output grid's cells: the background of the winning source and
// the value centred, from texts laid out once for the 256 values. Qt's own
// item painting lays out each cell's text afresh, which costs more than a
// frame for a universe whose every channel changed. The texts are laid out
// again when the user's units change.

#include <QStaticText>
#include <QStyledItemDelegate>
#include <array>

namespace kelvo::host::window {

class Units;

class CellPainter : public QStyledItemDelegate {
 public:
  explicit CellPainter(const Units& units, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  void layOut();

  const Units& units_;
  std::array<QStaticText, 256> values_;
};

}  // namespace kelvo::host::window
