#pragma once

// The plug-in's windows as a user sees them: top-level widgets named after
// their forms, controls named as the plug-in names them ("AnAus(0)").

#include <string>

#include <QWidget>

#include "host/scenario_runner/script.h"

namespace kelvo::scenario {

// The loaded window of that name, or nullptr.
QWidget* findWindow(const std::string& name);

// The control; fails when its window is not loaded or it has no such control.
QWidget* findControl(const ControlRef& ref);

// A control as a user can reach it: its window shown, the control shown and
// enabled. Fails otherwise, naming what stood in the way.
QWidget* reachableControl(const ControlRef& ref);
// A window as a user can reach it: loaded and shown.
QWidget* reachableWindow(const std::string& name);

// A control's kind for messages: "a QPushButton", "a forms::ListBox".
std::string kindOf(const QWidget* control);

// Destroys the windows whose deletion was deferred (a window closed through
// its title bar), so that a closed window is gone once a statement ends.
void settle();

}  // namespace kelvo::scenario
