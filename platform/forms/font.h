#pragma once

#include <string>

#include <QFont>

#include "platform/com/export.h"

namespace kelvo::forms {

// A font by family, size in points and weight. A family this system does
// not have ("MS Sans Serif", "Verdana" on most Linux desktops) falls back to
// a family of about the same widths where one is installed (Arial and its
// metric twins for "MS Sans Serif", DejaVu Sans for "Verdana"), else to the
// system's general user-interface font, at the size and weight asked for.
KELVO_FORMS_API QFont font(const std::string& family, double points, bool bold = false);

// The font every form's controls start with: "MS Sans Serif" 8 pt, the size
// the designed control rectangles were made for.
KELVO_FORMS_API QFont formFont();

}  // namespace kelvo::forms
