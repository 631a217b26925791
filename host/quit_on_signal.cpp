/*
 * Turns SIGINT and SIGTERM into an orderly end of the Qt event loop. The handler only writes a
 * byte to a socket pair. A notifier on the other end wakes the loop, which reads the byte and
 * quits outside the signal handler.
 */
#include "host/quit_on_signal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/com/error.h"

namespace kelvo::host {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int) {
  const char byte = 1;
  // write may change errno under the code the signal interrupted, so it is put back.
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
  errno = saved;
}

}  // namespace

void quitOnSignal(QObject* parent) {
  // The end the handler writes never blocks: when it is full, the loop has
  // a quit waiting already.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0 ||
      ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK) != 0) {
    throw com::Error(com::codes::fail,
                     std::string("the signal pipe cannot be made: ") + std::strerror(errno));
  }
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
    QCoreApplication::quit();
  });
  // The handlers go in last, once the socket pair they write to exists.
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace kelvo::host
