#pragma once

#include <string>

#include <QFont>

#include "platform/com/export.h"

namespace forms {

// A font by family, size in points and weight. A family this system does
// not have ("MS Sans Serif", "Verdana" on most Linux desktops) falls back to
// the system's general user-interface font, at the size and weight asked for.
KELVO_FORMS_API QFont font(const std::string& family, double points, bool bold = false);

}  // namespace forms
