#pragma once

// A real X server for a test: Xvfb on a free display number, listening on
// its local socket only (no TCP), stopped when the object goes. Tests that
// need one skip when Xvfb is not installed or does not start.

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

namespace kelvo::testing {

class XvfbDisplay {
 public:
  XvfbDisplay() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
      why_ = "Xvfb is not installed (Debian package xvfb)";
      return;
    }
    for (int number = 90; number < 190; ++number) {
      const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
      const QString lock = QString("/tmp/.X%1-lock").arg(number);
      if (QFileInfo::exists(socket) || QFileInfo::exists(lock)) continue;
      server_.start(
          xvfb, {QString(":%1").arg(number), "-nolisten", "tcp", "-screen", "0", "1920x1080x24"});
      if (!server_.waitForStarted(5000)) break;
      // The server is ready once its socket is there.
      for (int waited = 0; waited < 100 && server_.state() == QProcess::Running; ++waited) {
        if (QFileInfo::exists(socket)) {
          display_ = QString(":%1").arg(number);
          return;
        }
        QThread::msleep(50);
      }
      stop();
    }
    why_ = "Xvfb did not start on any free display";
  }
  ~XvfbDisplay() { stop(); }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool running() const { return !display_.isEmpty(); }
  // The value of DISPLAY for clients, such as ":93".
  const QString& display() const { return display_; }
  // Why there is no server, when there is none.
  const QString& why() const { return why_; }

 private:
  void stop() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
      server_.kill();
      server_.waitForFinished(5000);
    }
  }

  QProcess server_;
  QString display_;
  QString why_;
};

}  // namespace kelvo::testing
