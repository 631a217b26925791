#include "tests/support/caption_fits.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace kelvo::testing {

int captionRoom(const QWidget* control) {
  const bool check = qobject_cast<const QCheckBox*>(control) != nullptr;
  if (!check && !qobject_cast<const QRadioButton*>(control)) return control->width();
  QStyleOptionButton option;
  option.initFrom(control);
  return control->style()
      ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                       &option, control)
      .width();
}

::testing::AssertionResult captionFits(const QWidget* control, const QString& caption) {
  const QFontMetrics metrics(control->font());
  const int width = metrics.horizontalAdvance(caption);
  const int room = captionRoom(control);
  if (width > room) {
    return ::testing::AssertionFailure() << '"' << caption.toStdString() << "\" is " << width
                                         << " px wide in " << room << " px of room";
  }
  if (metrics.height() > control->height()) {
    return ::testing::AssertionFailure()
           << '"' << caption.toStdString() << "\" is " << metrics.height()
           << " px high in a control of " << control->height() << " px";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kelvo::testing
