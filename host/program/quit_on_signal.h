#pragma once

// SIGINT, SIGTERM, SIGHUP and SIGQUIT end a run at any stage instead of ending the process,
// so that its plug-ins are still shut down: the first signal closes the box
// that is open (modal boxes run event loops of their own, where a request
// to quit the main loop would be lost), keeps later boxes from waiting for
// a user, and asks the run to stop; the run skips what remains of its
// start-up, leaves its event loop and shuts down as a normal end does. A
// second signal ends the process at once, as if there were no handler.

#include <functional>

class QObject;

namespace kelvo::host {

// Installs the handlers; the notifier lives as a child of `parent`.
// `onStop` runs once, on the event loop that sees the first signal (before
// the open box closes): where boxes go from then on. Fails with com::Error
// when the signal pipe cannot be made.
void quitOnSignal(QObject* parent, std::function<void()> onStop);

// Whether a signal has asked the run to stop; safe to ask at any time.
bool stopRequested() noexcept;

}  // namespace kelvo::host
