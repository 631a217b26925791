/*
 * Picks the point from the style's layout and sends a simulated left click there, in the control's
 * own coordinates.
 */
#include "tests/support/click.h"

#include <QTest>

#include "tests/support/button_parts.h"

namespace kelvo::testing {

QPoint hitPoint(QWidget* control) {
  if (const auto parts = buttonParts(control)) return parts->indicator.center();
  return control->rect().center();
}

void click(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton, {}, hitPoint(control));
}

}  // namespace kelvo::testing
