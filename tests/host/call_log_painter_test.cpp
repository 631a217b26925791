/*
 * Paints one table view twice, first with Qt's own QStyledItemDelegate and then with
 * CallLogPainter, and counts the pixels that differ. Model, size, column widths and selection stay
 * the same between the two pictures, so a difference can only come from the delegate.
 */
#include "host/window/call_log_painter.h"

#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <gtest/gtest.h>

namespace kelvo::host::window {
namespace {

QImage picture(QTableView& view) {
  view.viewport()->repaint();
  return view.viewport()->grab().toImage();
}

// The call log's painter lays texts out once, yet its cells look as the
// style's delegate paints them: plain, selected, cut short, empty.
TEST(CallLogPainter, PaintsTheCellsAsTheStylesDelegateDoes) {
  QStandardItemModel model(4, 3);
  const char* texts[4][3] = {
      {"12.345", "plug-in -> host", "IKelvoStream.SetChannel"},
      {"12.346", "host -> plug-in", "IKelvoPlugin.MessageHandle(&9 Beat detected, &I4 1, &I4 120)"},
      {"", "plug-in -> host", "Helper.MyStream"},
      {"99999.999", "", "a text much too long for its column, which the view cuts short"},
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      model.setItem(row, column, new QStandardItem(texts[row][column]));
    }
  }
  QTableView view;
  view.setModel(&model);
  view.setWordWrap(false);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.resize(520, 200);
  view.setColumnWidth(0, 70);
  view.setColumnWidth(1, 120);
  view.setColumnWidth(2, 240);
  view.show();
  // Row 1 is the selected case; the other rows show the unselected look.
  view.selectRow(1);

  // A view does not own its delegate. As children of the view, both are deleted with it.
  view.setItemDelegate(new QStyledItemDelegate(&view));
  const QImage styles = picture(view);
  view.setItemDelegate(new CallLogPainter(&view));
  const QImage ours = picture(view);
  // Equal sizes keep the pixel loop below inside both images.
  ASSERT_EQ(ours.size(), styles.size());
  int differing = 0;
  for (int y = 0; y < ours.height(); ++y) {
    // Each comparison adds 0 or 1.
    for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != styles.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kelvo::host::window
