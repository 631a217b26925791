#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <iostream>
#include <stdexcept>

#include "host/command_line.h"
#include "host/host_program.h"
#include "host/quiet_qt.h"

namespace {

int runLine(const QStringList& arguments) {
  kelvo::host::CommandLine line;
  try {
    line = kelvo::host::parseCommandLine(arguments);
  } catch (const std::invalid_argument& e) {
    std::cerr << "kelvo-host: " << e.what() << "\n";
    return 2;
  }
  return kelvo::host::runHostProgram(line);
}

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  kelvo::host::quietQtNotes();
  QCoreApplication::setApplicationName("kelvo-host");
  QCoreApplication::setApplicationVersion(KELVO_VERSION);
  // The scenario runner makes no application object and starts no thread:
  // each file's process is a fork of it, begins as a freshly started program
  // would, and makes its own application.
  if (kelvo::host::replaysScenarios(argc, argv)) return runLine(argumentsOf(argc, argv));
  if (kelvo::host::runsOffscreen(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication app(argc, argv);
  return runLine(QCoreApplication::arguments());
}
