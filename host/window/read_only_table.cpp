/*
 * Sets up a table widget for display only; it adds no rows and leaves selection as it was.
 */
#include "host/window/read_only_table.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kelvo::host::window {

void makeReadOnlyTable(QTableWidget& table, const QStringList& columns) {
  // The count comes first, because captions beyond the existing columns are ignored.
  table.setColumnCount(static_cast<int>(columns.size()));
  table.setHorizontalHeaderLabels(columns);
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table.horizontalHeader()->setStretchLastSection(true);
  table.verticalHeader()->hide();
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace kelvo::host::window
