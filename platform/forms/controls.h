#pragma once

// Controls with the classic toolkit's semantics, as thin helpers over Qt
// widgets. Geometry is given in twips (1440 per inch) and converted with the
// screen's logical DPI. Every control carries its name as its object name
// ("Liste", "AnAus(0)"), so tools find it by that name. Tool tips, alignment
// and enabled state are Qt's own (setToolTip, setAlignment, setEnabled).

#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/creators.h"
#include "platform/forms/drop_down_list.h"
#include "platform/forms/events.h"
#include "platform/forms/font.h"
#include "platform/forms/geometry.h"
#include "platform/forms/list_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/system_colors.h"
