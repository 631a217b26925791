#pragma once

// Reads what an expectation compares: a control's property (caption, text,
// enabled, visible, checked, index, count, color, tooltip), a list's entry,
// or a window's loaded, visible, state and caption. A property that the
// control does not have fails, naming the control's kind.

#include <string>

#include <QWidget>

#include "host/scenario_runner/script.h"
#include "host/scenario_runner/value.h"

namespace kelvo::scenario {

Value readControlProperty(const ControlRef& ref, const std::string& property);
Value readWindowProperty(const std::string& window, const std::string& property);
// Entry N of a list box, drop-down list, capture list or list view (its caption).
std::string readEntry(const ControlRef& ref, int index);

}  // namespace kelvo::scenario
