#pragma once

// The three states a window of the classic form model is in, for tests that
// take a window from one state to another: not loaded, loaded and hidden,
// loaded and shown.

#include <ostream>
#include <string>

#include "platform/forms/form.h"

namespace kelvo::testing {

enum class WindowState { NotLoaded, Hidden, Shown };

WindowState stateOf(const forms::Form& form);
// Takes a window that is not loaded into `state` (load, or show).
void enter(forms::Form& form, WindowState state);
std::string nameOf(WindowState state);
void PrintTo(WindowState state, std::ostream* os);

// Closes a loaded window as its title bar's close button does, and lets the
// event loop destroy it.
void closeByTitleBar(forms::Form& form);
// Lets the event loop destroy the windows unloaded or closed meanwhile.
void destroyClosedWindows();
// Lets the event loop handle what is queued, then destroy the windows
// unloaded or closed meanwhile.
void settle();

}  // namespace kelvo::testing
