#pragma once

// Event handlers for plain controls. Every handler runs through the handler
// guard: a failure ends it and is shown in a message box.

#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QWidget>

#include "platform/com/export.h"
#include "platform/forms/control.h"

namespace forms {

// Runs `handler` on every click (by the user, or by QAbstractButton::click()).
KELVO_FORMS_API void onClick(QAbstractButton* control, std::function<void()> handler);

// Run `handler` when any mouse button (left, right, middle, ...) is pressed
// on `control`, or released. The second press of a double click is a press
// too. Which button and the modifiers are not passed.
KELVO_FORMS_API void onMouseDown(QWidget* control, std::function<void()> handler);
KELVO_FORMS_API void onMouseUp(QWidget* control, std::function<void()> handler);

// The same for a control handle: the control of the loaded window.
template <class T>
void onClick(const Control<T>& control, std::function<void()> handler) {
  onClick(control.get(), std::move(handler));
}
template <class T>
void onMouseDown(const Control<T>& control, std::function<void()> handler) {
  onMouseDown(control.get(), std::move(handler));
}
template <class T>
void onMouseUp(const Control<T>& control, std::function<void()> handler) {
  onMouseUp(control.get(), std::move(handler));
}

}  // namespace forms
