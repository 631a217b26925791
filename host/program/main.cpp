#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/program/command_line.h"
#include "host/program/host_program.h"
#include "host/program/quiet_qt.h"
#include "host/text/terminal_text.h"

int main(int argc, char** argv) {
  kelvo::host::quietQtNotes();
  QCoreApplication::setApplicationName("kelvo-host");
  QCoreApplication::setApplicationVersion(KELVO_VERSION);
  // The desktop entry, whose icon the window shows.
  QGuiApplication::setDesktopFileName("kelvo-host");
  const kelvo::host::EarlyCommandLine early = kelvo::host::readCommandLineEarly(argc, argv);
  if (early.error) {
    std::cerr << "kelvo-host: " << kelvo::host::visibleText(*early.error) << "\n";
    return 2;
  }
  // The scenario runner and the validator make no application object and
  // start no thread: each file's or check's process is a fork of them,
  // begins as a freshly started program would, and makes its own
  // application.
  if (early.line &&
      (!early.line->scripts.empty() || !early.line->faultSweep.empty() || early.line->validate)) {
    return kelvo::host::runHostProgram(*early.line);
  }
  if (kelvo::host::runsOffscreen(argc, argv)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (early.line && !kelvo::host::displayAvailable()) {
    // Qt would abort in its platform plugin.
    std::cerr << "kelvo-host: this run shows windows and needs a display (DISPLAY or "
                 "WAYLAND_DISPLAY); --headless runs without one\n";
    return 2;
  }
  const QApplication app(argc, argv);
  kelvo::host::CommandLine line;
  try {
    line = early.line ? *early.line
                      : kelvo::host::parseCommandLine(QCoreApplication::arguments(),
                                                      std::vector<std::string>(argv, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "kelvo-host: " << kelvo::host::visibleText(e.what()) << "\n";
    return 2;
  }
  return kelvo::host::runHostProgram(line);
}
