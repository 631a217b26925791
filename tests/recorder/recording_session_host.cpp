// A host that records its session into a file as `kelvo-host --record`
// does, then makes the acts its arguments name, so that a test can end it
// the ways a session ends badly:
//   recording_session_host MODULE FILE ACT... [wait]
// ACT is `send C A B` (the host's message to the plug-ins) or `message C A B`
// (the host's call of MessageHandle on the first plug-in). With `wait` last
// it prints "recorded" after the acts and waits to be killed; else it ends
// the recording and exits 0, or 2 with the problem when the file could not
// take it all.

#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "host/host.h"
#include "host/recorder/recording.h"
#include "platform/forms/message_box.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication app(argc, argv);
  if (argc < 3) return 3;
  const kelvo::forms::BoxRecorder boxes;
  kelvo::host::Host host;
  host.loadModule(argv[1]);
  kelvo::recorder::Recording recording(host,
                                       std::make_shared<kelvo::recorder::RecordingFile>(argv[2]));
  if (host.initAll() != 0) return 3;
  recording.startedUp();
  for (int i = 3; i < argc; ++i) {
    const std::string act = argv[i];
    if (act == "wait") {
      std::cout << "recorded" << std::endl;
      for (;;) ::pause();
    }
    if (i + 3 >= argc) return 3;
    const int code = std::atoi(argv[i + 1]), a = std::atoi(argv[i + 2]), b = std::atoi(argv[i + 3]);
    if (act == "send") {
      host.send(code, a, b);
    } else if (act == "message") {
      host.plugins().front()->messageHandle(code, a, b);
    } else {
      return 3;
    }
    i += 3;
  }
  if (const auto problem = recording.stop()) {
    std::cerr << *problem << std::endl;
    return 2;
  }
  host.shutdown();
  return 0;
}
