#pragma once

// A note in the status bar of the main window a widget sits in: what a
// user's step did (a rig loaded, a command executed, a project saved). A
// widget outside a main window has no status bar, and the note is dropped.

#include <QString>

class QWidget;

namespace kelvo::host::window {

inline constexpr int statusNoteMs = 8000;

void showStatus(QWidget* anywhere, const QString& text);

// What failed, in the host's main window's status bar in the error colour
// until the next note (a handler's failure, also said in a box).
void showFailure(const QString& text);
inline constexpr const char* failureColour = "#c01c28";

}  // namespace kelvo::host::window
