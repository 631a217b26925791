#pragma once

// A message box wide enough for its title: Qt sizes a box by its text, so a
// short text under a long title ("Plugin init" under the module's name)
// leaves the title cut off in the title bar.

#include <QString>

#include "platform/com/export.h"

class QFontMetrics;
class QMessageBox;

namespace kelvo::forms {

// The least width of a box whose title bar shows the title whole: the
// title's width and room for the title bar's buttons.
KELVO_FORMS_API int boxWidthForTitle(const QString& title, const QFontMetrics& metrics);
// Widens the box to that width (its text and buttons stay as they are).
KELVO_FORMS_API void fitTitle(QMessageBox& box);

}  // namespace kelvo::forms
