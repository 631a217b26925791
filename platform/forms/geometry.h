#pragma once

// Geometry in twips (1440 per inch), converted with the screen's logical DPI.

#include <QWidget>

#include "platform/com/export.h"

namespace kelvo::forms {

inline constexpr int twipsPerInch = 1440;

// Twips to pixels at the primary screen's logical DPI, rounded to nearest.
KELVO_FORMS_API int twipsX(double twips);
KELVO_FORMS_API int twipsY(double twips);
// Places a control at left, top, width x height twips inside its parent.
KELVO_FORMS_API void place(QWidget* control, int left, int top, int width, int height);

}  // namespace kelvo::forms
