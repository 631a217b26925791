#include <QApplication>
#include <QCoreApplication>
#include <iostream>
#include <stdexcept>

#include "host/command_line.h"
#include "host/host_program.h"
#include "host/quiet_qt.h"
#include "host/scenario/runner.h"

namespace {

template <class Application>
int runIn(int argc, char** argv) {
  Application app(argc, argv);
  QCoreApplication::setApplicationName("kelvo-host");
  QCoreApplication::setApplicationVersion(KELVO_VERSION);
  kelvo::host::CommandLine line;
  try {
    line = kelvo::host::parseCommandLine(QCoreApplication::arguments());
  } catch (const std::invalid_argument& e) {
    std::cerr << "kelvo-host: " << e.what() << "\n";
    return 2;
  }
  return kelvo::host::runHostProgram(line);
}

}  // namespace

int main(int argc, char** argv) {
  kelvo::host::quietQtNotes();
  // The scenario runner only starts its files' processes and waits for
  // them: it needs no window system, and starting one would cost each run.
  if (kelvo::host::replaysScenarios(argc, argv) && !kelvo::scenario::isScenarioProcess()) {
    return runIn<QCoreApplication>(argc, argv);
  }
  if (kelvo::host::runsOffscreen(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  return runIn<QApplication>(argc, argv);
}
