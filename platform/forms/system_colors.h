#pragma once

#include <QColor>

#include "platform/com/export.h"

namespace kelvo::forms {

// The system's button-highlight colour: the light edge of a raised control.
KELVO_FORMS_API QColor buttonHighlightColor();

}  // namespace kelvo::forms
