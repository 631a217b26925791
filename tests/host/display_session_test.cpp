// A plain run on a real X server, as a user starts it: on a term signal it
// closes the box that is open, shuts the plug-in down and ends cleanly
// (in a sanitizer build: without a leak report from a system library).

#include <gtest/gtest.h>

#include <csignal>

#include "tests/host/program_fixture.h"
#include "tests/support/xvfb_display.h"

namespace kelvo::testing {
namespace {

TEST_F(ProgramTest, PlainRunOnARealDisplayEndsCleanlyOnATermSignal) {
  const XvfbDisplay x;
  if (!x.running()) GTEST_SKIP() << x.why().toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", x.display());
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  process.setProcessEnvironment(env);
  process.start(KELVO_HOST, {"--trace", "--module", KELVO_MODULE});
  ASSERT_TRUE(process.waitForStarted());
  // The module information is read before Init, whose first box then waits
  // for a user.
  const QByteArray out = readUntil("<- HostModuleInfo.Title");
  ASSERT_TRUE(out.contains("<- HostModuleInfo.Title")) << out.toStdString();
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  const Outcome r = finish();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("Sanitizer")) << r.err.toStdString();
}

}  // namespace
}  // namespace kelvo::testing
