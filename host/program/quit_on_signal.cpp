#include "host/program/quit_on_signal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/com/error.h"

namespace kelvo::host {

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalled = 0;

extern "C" void onSignal(int signal) {
  if (signalled) {
    // The second: end at once, by the signal's own default action.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  signalled = 1;
  const char byte = 1;
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
  errno = saved;
}

// Closes the modal boxes that are open, innermost first; each returns from
// its own event loop once this handler is done.
void closeOpenBoxes() {
  for (int guard = 0; guard < 16; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    if (modal == QApplication::activeModalWidget()) return;
  }
}

}  // namespace

bool stopRequested() noexcept {
  return signalled != 0;
}

void quitOnSignal(QObject* parent, std::function<void()> onStop) {
  // The end the handler writes never blocks: when it is full, the loop has
  // a quit waiting already.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0 ||
      ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK) != 0) {
    throw com::Error(com::codes::fail,
                     std::string("the signal pipe cannot be made: ") + std::strerror(errno));
  }
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [notifier, onStop = std::move(onStop)] {
                     char byte = 0;
                     [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
                     notifier->setEnabled(false);
                     if (onStop) onStop();
                     closeOpenBoxes();
                     QCoreApplication::quit();
                   });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A closed terminal (SIGHUP) and a request to quit from the keyboard
  // (SIGQUIT) end the run as an interrupt does.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace kelvo::host
