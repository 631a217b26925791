#pragma once

// Event handlers for plain controls. Every control, the lists, the list
// view and the timer take their handlers the same way: a free function
// onEvent(control, handler) (onClick here, onSelect beside each list,
// onTick beside the timer, the list view's four beside it), which takes a
// control handle as well as the widget. Every handler started by the user
// or a tick runs through the handler guard: a failure ends it and is shown
// in a message box.

#include <functional>

#include <QAbstractButton>
#include <QWidget>

#include "platform/com/export.h"

namespace kelvo::forms {

// Runs `handler` on every click (by the user, or by QAbstractButton::click()).
KELVO_FORMS_API void onClick(QAbstractButton* control, std::function<void()> handler);

// Run `handler` when any mouse button (left, right, middle, ...) is pressed
// on `control`, or released. The second press of a double click is a press
// too. Which button and the modifiers are not passed.
KELVO_FORMS_API void onMouseDown(QWidget* control, std::function<void()> handler);
KELVO_FORMS_API void onMouseUp(QWidget* control, std::function<void()> handler);

}  // namespace kelvo::forms
