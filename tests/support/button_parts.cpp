/*
 * Asks the control's own style for the rectangles, so they follow whatever style the test runs
 * under.
 */
#include "tests/support/button_parts.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace kelvo::testing {

std::optional<ButtonParts> buttonParts(const QWidget* control) {
  const bool check = qobject_cast<const QCheckBox*>(control) != nullptr;
  if (!check && !qobject_cast<const QRadioButton*>(control)) return std::nullopt;
  QStyleOptionButton option;
  // Takes over the widget's current rectangle and state; both parts therefore come out in the
  // control's own coordinates and change when it is resized.
  option.initFrom(control);
  const QStyle* style = control->style();
  return ButtonParts{
      .indicator = style->subElementRect(
          check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, control),
      .caption = style->subElementRect(
          check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, control),
  };
}

}  // namespace kelvo::testing
