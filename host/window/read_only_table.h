#pragma once

// A table the host fills and the user only reads: these column captions,
// columns as wide as their contents (the last one filling the rest), no
// row numbers, no editing.

#include <QStringList>

class QTableWidget;

namespace kelvo::host::window {

void makeReadOnlyTable(QTableWidget& table, const QStringList& columns);

}  // namespace kelvo::host::window
