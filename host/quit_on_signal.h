#pragma once

// SIGINT and SIGTERM end the event loop instead of the process, so a run
// that nobody can close (a headless one) still shuts its plug-ins down.

class QObject;

namespace kelvo::host {

// Installs the handlers; the notifier lives as a child of `parent`.
// Fails with com::Error when the signal pipe cannot be made.
void quitOnSignal(QObject* parent);

}  // namespace kelvo::host
