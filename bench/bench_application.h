#pragma once

#include <QApplication>

namespace kelvo::bench {

// The process's QApplication on the offscreen platform, made on first use by
// whichever benchmark runs first. It is kept to the end of the process:
// destroyed by the exit handlers, after Qt's own globals, it would crash.
inline void ensureApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kelvo-bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace kelvo::bench
