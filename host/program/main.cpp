#include <QApplication>
#include <QCoreApplication>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "host/program/command_line.h"
#include "host/program/host_program.h"
#include "host/program/quiet_qt.h"

int main(int argc, char** argv) {
  kelvo::host::quietQtNotes();
  QCoreApplication::setApplicationName("kelvo-host");
  QCoreApplication::setApplicationVersion(KELVO_VERSION);
  // The scenario runner makes no application object and starts no thread:
  // each file's process is a fork of it, begins as a freshly started program
  // would, and makes its own application.
  if (const std::optional<kelvo::host::CommandLine> line = kelvo::host::scenarioRun(argc, argv)) {
    return kelvo::host::runHostProgram(*line);
  }
  if (kelvo::host::runsOffscreen(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication app(argc, argv);
  kelvo::host::CommandLine line;
  try {
    line = kelvo::host::parseCommandLine(QCoreApplication::arguments());
  } catch (const std::invalid_argument& e) {
    std::cerr << "kelvo-host: " << e.what() << "\n";
    return 2;
  }
  return kelvo::host::runHostProgram(line);
}
