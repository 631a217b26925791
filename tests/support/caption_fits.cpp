/*
 * Measures a caption in the control's own font against the room the control leaves for it, width
 * first and then height.
 */
#include "tests/support/caption_fits.h"

#include <QFontMetrics>

#include "tests/support/button_parts.h"

namespace kelvo::testing {

int captionRoom(const QWidget* control) {
  if (const auto parts = buttonParts(control)) return parts->caption.width();
  return control->width();
}

::testing::AssertionResult captionFits(const QWidget* control, const QString& caption) {
  const QFontMetrics metrics(control->font());
  const int width = metrics.horizontalAdvance(caption);
  const int room = captionRoom(control);
  // An exact fit passes; only a wider caption fails.
  if (width > room) {
    return ::testing::AssertionFailure() << '"' << caption.toStdString() << "\" is " << width
                                         << " px wide in " << room << " px of room";
  }
  // The height is that of one line in this font, whatever the caption says, so even an empty
  // caption fails in a control lower than that.
  if (metrics.height() > control->height()) {
    return ::testing::AssertionFailure()
           << '"' << caption.toStdString() << "\" is " << metrics.height()
           << " px high in a control of " << control->height() << " px";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kelvo::testing
