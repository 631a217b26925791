#pragma once

// A real X server for a test: Xvfb on a display number it picks itself
// (-displayfd, so two tests starting at once never share one), listening on
// its local socket only (no TCP), stopped when the object goes. Tests that
// need one skip when Xvfb is not installed or does not start.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace kelvo::testing {

class XvfbDisplay {
 public:
  XvfbDisplay() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
      why_ = "Xvfb is not installed (Debian package xvfb)";
      return;
    }
    // Xvfb writes the display's number to standard output once it accepts
    // clients.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"});
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(20000)) {
      number += server_.readAllStandardOutput();
    }
    bool ok = false;
    number.trimmed().toInt(&ok);
    if (!ok || server_.state() != QProcess::Running) {
      why_ = "Xvfb did not start: " + QString::fromLocal8Bit(server_.readAllStandardError());
      stop();
      return;
    }
    display_ = ":" + QString::fromLatin1(number.trimmed());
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
