#pragma once

// Qt's notes that say nothing to a user of kelvo-host: the runtime folder
// it made up for itself, and the offscreen platform's word that it cannot
// raise a window or pass on a window's size hints. Every other message goes on to Qt's own handler.

#include <string_view>

namespace kelvo::host {

// Whether the message is one of those notes.
bool isKnownQtNote(std::string_view message);

// Installs the handler that drops those notes; before the application is
// made, so that its start-up notes are caught too.
void quietQtNotes();

}  // namespace kelvo::host
