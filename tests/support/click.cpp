#include "tests/support/click.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace kelvo::testing {

QPoint hitPoint(QWidget* control) {
  const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
  if (!check && !qobject_cast<QRadioButton*>(control)) return control->rect().center();
  QStyleOptionButton option;
  option.initFrom(control);
  return control->style()
      ->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                       &option, control)
      .center();
}

void click(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton, {}, hitPoint(control));
}

}  // namespace kelvo::testing
