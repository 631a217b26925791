#include "platform/forms/box_width.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace kelvo::forms {

namespace {

// The title bar's icon and its close, maximise and minimise buttons.
constexpr int titleBarRoom = 4 * 32;

}  // namespace

int boxWidthForTitle(const QString& title, const QFontMetrics& metrics) {
  return metrics.horizontalAdvance(title) + titleBarRoom;
}

void fitTitle(QMessageBox& box) {
  // QMessageBox sets its own size on showing; a spacer across its layout
  // is the width it cannot go below.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = boxWidthForTitle(box.windowTitle(), box.fontMetrics());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace kelvo::forms
