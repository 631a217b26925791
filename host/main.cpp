#include <QApplication>
#include <iostream>
#include <stdexcept>

#include "host/command_line.h"
#include "host/host_program.h"

int main(int argc, char** argv) {
  if (kelvo::host::runsOffscreen(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("kelvo-host");
  QApplication::setApplicationVersion(KELVO_VERSION);
  kelvo::host::CommandLine line;
  try {
    line = kelvo::host::parseCommandLine(QApplication::arguments());
  } catch (const std::invalid_argument& e) {
    std::cerr << "kelvo-host: " << e.what() << "\n";
    return 2;
  }
  return kelvo::host::runHostProgram(line);
}
