// The built kelvo-host under what a careful user tries: runs racing for one
// registry, registries that cannot be written, modules that misbehave,
// signals at each stage, files that are no files, options that do not go
// together, and what a scenario's report shows.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/program_fixture.h"

namespace {

using kelvo::testing::Outcome;
using kelvo::testing::ProgramTest;

QString textOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString write(const QString& file, const std::string& text) {
  std::ofstream(file.toStdString(), std::ios::binary) << text;
  return file;
}

// Whether the process has ended (gone, or a zombie nobody reaps), within 5 s.
bool ends(pid_t pid) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray fields = stat.readAll();
    const auto close = fields.lastIndexOf(')');
    if (close > 0 && fields.mid(close + 2, 1) == "Z") return true;
    QThread::msleep(10);
  }
  return false;
}

// The first child of `pid`, once it has one (within 20 s), else 0.
pid_t firstChild(qint64 pid) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 20000) {
    QFile children(QString("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly)) {
      const QByteArray list = children.readAll().trimmed();
      if (!list.isEmpty()) return static_cast<pid_t>(list.split(' ').front().toInt());
    }
    QThread::msleep(10);
  }
  return 0;
}

TEST_F(ProgramTest, ConcurrentRegistrationsIntoOneRegistryAllSurvive) {
  for (int trial = 0; trial < 50; ++trial) {
    const QString registry = home.filePath("registry-" + QString::number(trial));
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const char* module : {KELVO_MODULE, COM_TEST_MODULE}) {
      runs.push_back(std::make_unique<QProcess>());
      runs.back()->start(KELVO_HOST, {"--register", module, "--registry", registry});
    }
    for (const auto& run : runs) {
      ASSERT_TRUE(run->waitForFinished(30000));
      EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
    const QString text = textOf(registry);
    EXPECT_TRUE(text.contains("/InprocServer32=" KELVO_MODULE "\n")) << trial << text.toStdString();
    EXPECT_TRUE(text.contains("/InprocServer32=" COM_TEST_MODULE "\n"))
        << trial << text.toStdString();
  }
}

// A registry that cannot be written is the same error for a module that
// saves the registry itself (the plug-in) and one that leaves it to the
// host: the reason, and exit status 2. Writing a file is made to fail with
// a file size limit of 0, which binds root too.
TEST_F(ProgramTest, RegistryThatCannotBeWrittenFailsAlikeForEveryModule) {
  for (const char* module : {KELVO_MODULE, COM_TEST_MODULE}) {
    SCOPED_TRACE(module);
    const QString registry = home.filePath("registry");
    process.start("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\"", KELVO_HOST,
                              "--register", module, "--registry", registry});
    const Outcome r = finish();
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(registry + ": cannot be written: File too large"))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(registry));
  }
}

TEST_F(ProgramTest, BadModulesAndBadRegistriesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString said;
  };
  const QString missing = home.filePath("none/registry");
  // The first 20000 bytes of the plug-in, as a copy that stopped half way.
  const QString cutShort = home.filePath("cut-short.so");
  {
    QFile whole(KELVO_MODULE);
    QFile part(cutShort);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && part.open(QIODevice::WriteOnly));
    part.write(whole.read(20000));
  }
  const QString registered = home.filePath("registered");
  std::ofstream(registered.toStdString()) << "";
  const QString unloadCheckBroke = COM_THROWING_UNLOAD_MODULE
      ": DllCanUnloadNow failed: unexpected failure: the unload check broke";
  const std::vector<Case> cases = {
      {"entry points that are data",
       {"--headless", "--info", "--module", COM_DATA_ENTRY_MODULE},
       1,
       COM_DATA_ENTRY_MODULE ": entry point DllGetClassObject is not a function"},
      {"a registration that registers nothing",
       {"--register", COM_SILENT_MODULE, "--registry", home.filePath("registry")},
       1,
       COM_SILENT_MODULE ": the module registered no class"},
      {"a module cut short, loaded",
       {"--headless", "--info", "--module", cutShort},
       1,
       cutShort + ": not a loadable module (the file is cut short: segment "},
      {"a module cut short, registered",
       {"--register", cutShort, "--registry", home.filePath("registry")},
       1,
       cutShort + ": not a loadable module (the file is cut short: segment "},
      {"a DllCanUnloadNow that throws, registering",
       {"--register", COM_THROWING_UNLOAD_MODULE, "--registry", registered},
       1,
       unloadCheckBroke},
      {"a DllCanUnloadNow that throws, unregistering",
       {"--unregister", COM_THROWING_UNLOAD_MODULE, "--registry", registered},
       1,
       unloadCheckBroke},
      // Its class is no plug-in; the module is let go all the same.
      {"a DllCanUnloadNow that throws, inspected",
       {"--headless", "--info", "--module", COM_THROWING_UNLOAD_MODULE},
       1,
       COM_THROWING_UNLOAD_MODULE ": No such interface supported"},
      {"unregistering from a registry that is not there",
       {"--unregister", KELVO_MODULE, "--registry", missing},
       2,
       missing + ": there is no registry to unregister from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("registered ")) << r.out.toStdString();
  }
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ProgramTest, TheSameModuleGivenTwiceLoadsOnceWithANote) {
  const QString sameFile = QFileInfo(KELVO_MODULE).absolutePath() + "/./KelvoTest.so";
  const Outcome r = run({"--headless", "--info", "--module", KELVO_MODULE, "--module", sameFile});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.count("Module: "), 1) << r.out.toStdString();
  EXPECT_TRUE(r.err.contains(KELVO_MODULE ": given more than once; loaded once"))
      << r.err.toStdString();
}

// A run ended by a signal at each stage: a windowed run (on the offscreen
// platform the tests run on) with the "Plugin init" box up, a headless one
// in its event loop. Either way the run ends at once, the plug-in gets
// Term, and its box is printed instead of waiting for a user.
TEST_F(ProgramTest, ASignalEndsARunAtAnyStage) {
  struct Case {
    const char* stage;
    QStringList arguments;
    QByteArray after;  // in the trace, before the signal
    int pause;         // ms after it
    int signal;
  };
  const QStringList windowed = {"--trace", "--module", KELVO_MODULE};
  const std::vector<Case> cases = {
      {"the init box is up", windowed, "-> IKelvoModule.ModuleInfo", 500, SIGTERM},
      {"the init box is up", windowed, "-> IKelvoModule.ModuleInfo", 500, SIGINT},
      {"the event loop runs", QStringList{"--headless"} + windowed, "-> IExternalWindow.showWindow",
       0, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + ", signal " + std::to_string(c.signal));
    start(c.arguments);
    QByteArray out = readUntil(c.after);
    ASSERT_TRUE(out.contains(c.after)) << out.toStdString();
    QThread::msleep(static_cast<unsigned long>(c.pause));
    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(process.processId()), c.signal);
    ASSERT_TRUE(process.waitForFinished(2000)) << "still running 2 s after the signal";
    EXPECT_LT(ending.elapsed(), 2000);
    out += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("\n-> IKelvoPlugin.Term() -> True\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("box: KelvoTest: Plugin terminated\n")) << out.toStdString();
  }
}

// A runner ended by a signal, or killed, takes the scenario it runs with it.
TEST_F(ProgramTest, TheRunnersChildEndsWithTheRunner) {
  const QString scenario = write(home.filePath("long.scn"), "wait 60000\n");
  for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(signal);
    start({"--headless", "--timeout", "100", "--script", scenario});
    const pid_t child = firstChild(process.processId());
    ASSERT_GT(child, 0);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_TRUE(ends(child)) << "the scenario's process " << child << " outlived its runner";
  }
}

// What is not a regular file is refused with the file and the reason, and
// nothing waits for it or reads it without end.
TEST_F(ProgramTest, FilesThatAreNoRegularFilesAreRefusedAtOnce) {
  const QString fifo = home.filePath("fifo");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString rigFromScenario = write(
      home.filePath("rig_fifo.scn"), "host rig \"fifo\"\nexpect error \"fifo: is not a file\"\n");
  struct Case {
    QStringList arguments;
    int exitCode;
    QString said;  // on standard output for a scenario run, else on standard error
  };
  const std::vector<Case> cases = {
      {{"--headless", "--timeout", "5", "--script", fifo},
       1,
       "FAIL " + fifo + ": expected a readable scenario file, got not a file\n"},
      {{"--headless", "--timeout", "5", "--script", "/dev/zero"},
       1,
       "FAIL /dev/zero: expected a readable scenario file, got not a file\n"},
      {{"--headless", "--timeout", "5", "--script", home.path()},
       1,
       "FAIL " + home.path() + ": expected a readable scenario file, got not a file\n"},
      {{"--headless", "--timeout", "5", "--script", rigFromScenario},
       0,
       "PASS " + rigFromScenario + "\n"},
      {{"--headless", "--info", "--rig", fifo}, 2, fifo + ": is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QElapsedTimer took;
    took.start();
    const Outcome r = run(c.arguments);
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_TRUE((c.arguments.contains("--script") ? r.out : r.err).contains(c.said))
        << r.out.toStdString() << r.err.toStdString();
  }
}

// The command line is checked before the platform is loaded: without a
// display a mistake gets its usage error, and a run that would show windows
// says that it needs one, instead of Qt aborting in its platform plugin.
TEST_F(ProgramTest, WithoutADisplayTheCommandLineIsCheckedAndAWindowedRunRefused) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  struct Case {
    QStringList arguments;
    QString said;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "kelvo-host: Unknown option 'bogus'."},
      {{"stray"}, "kelvo-host: unexpected argument \"stray\""},
      {{"-x"}, "kelvo-host: Unknown option 'x'."},
      {{"-help"}, "kelvo-host: Unknown options: e, l, p."},
      // Qt's own options, with their values, pass to Qt.
      {{"-style", "fusion", "-reverse", "-platform=xcb", "--bogus"},
       "kelvo-host: Unknown option 'bogus'."},
      {{"--rig", home.filePath("none.json")},
       "needs a display (DISPLAY or WAYLAND_DISPLAY); --headless"},
      {{},
       "kelvo-host: this run shows windows and needs a display (DISPLAY or WAYLAND_DISPLAY); "
       "--headless runs without one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    process.setProcessEnvironment(env);
    process.start(KELVO_HOST, c.arguments);
    const Outcome r = finish();
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
  }  // The usage and the version need no display either.
  process.setProcessEnvironment(env);
  process.start(KELVO_HOST, {"-hv"});
  const Outcome usage = finish();
  EXPECT_EQ(usage.exitCode, 0) << usage.err.toStdString();
  EXPECT_TRUE(usage.out.contains("--module")) << usage.out.toStdString();
}

// Options that would be ignored are applied or refused.
TEST_F(ProgramTest, OptionsAreAppliedOrRefusedNeverIgnored) {
  const QString rig = write(home.filePath("rig.json"), R"({"devices": [
      {"name": "A", "id": "A", "start": 1, "channels": [{"name": "I"}]},
      {"name": "B", "id": "B", "start": 2, "channels": [{"name": "I"}]}]})");
  const QString twoDevices =
      write(home.filePath("two.scn"), "host select 3\nexpect error \"device 3 is outside 1..2\"\n");
  struct Case {
    QStringList arguments;
    int exitCode;
    QString said;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--rig", rig, "--script", twoDevices}, 0, "PASS " + twoDevices},
      {{"--headless", "--registry", home.filePath("registry"), "--script", twoDevices},
       2,
       "--script takes no --registry"},
      {{"--register", KELVO_MODULE, "--rig", rig},
       2,
       "take no --module, --info, --script, --rig or --rig-rdm"},
      {{"--unregister", KELVO_MODULE, "--rig", rig},
       2,
       "take no --module, --info, --script, --rig or --rig-rdm"},
      {{"--headless", "--screenshots", home.filePath("pictures")}, 2, "--screenshots needs --tour"},
      {{"--headless", "--tour", "--script", twoDevices},
       2,
       "--tour takes no --info, --script, --fault-sweep, --register, --unregister or --registry"},
      {{"--headless", "--rig", rig, "--fault-sweep", twoDevices}, 0, " passed, 0 failed"},
      {{"--headless", "--registry", home.filePath("registry"), "--fault-sweep", twoDevices},
       2,
       "--fault-sweep takes no --registry"},
      {{"--headless", "--fault-sweep", twoDevices, "--script", twoDevices},
       2,
       "--script and --fault-sweep exclude each other"},
      {{"--headless", "--tour", "--trace"}, 2, "--tour takes no --trace"},
      {{"--headless", "--info", "--timeout", "5"},
       2,
       "--timeout needs --script, --fault-sweep or --validate"},
      {{"--register", KELVO_MODULE, "--timeout", "5"},
       2,
       "--timeout needs --script, --fault-sweep or --validate"},
      {{"--headless", "--tour", "--timeout", "5"},
       2,
       "--timeout needs --script, --fault-sweep or --validate"},
      {{"--headless", "--timeout", "5"},
       2,
       "--timeout needs --script, --fault-sweep or --validate"},
      {{"--headless", "--info", "--headless"}, 2, "--headless may be given only once"},
      {{"--headless", "--info", "--info"}, 2, "--info may be given only once"},
      {{"--headless", "--rig", rig, "--rig", rig, "--info"}, 2, "--rig may be given only once"},
      {{"--headless", "--validate", KELVO_MODULE, "--module", KELVO_MODULE},
       2,
       "--validate takes no --module, --registry, --register, --unregister, --info, --tour, "
       "--script, --fault-sweep, --rig, --trace, --dmx-out or --dmx-in"},
      {{"--headless", "--info", "--strictness", "3"}, 2, "--strictness and --seed need --validate"},
      {{"--headless", "--info", "--junit", "report.xml"},
       2,
       "--junit needs --script, --fault-sweep or --validate"},
      {{"--headless", "--script", "a.scn", "--sweep-limit", "5"},
       2,
       "--sweep-limit needs --fault-sweep"},
      {{"--headless", "--fault-sweep", "a.scn", "--sweep-limit", "0"},
       2,
       "--sweep-limit needs a whole number of calls above 0, not \"0\""},
      {{"--headless", "--record", "session.scn", "--script", "a.scn"},
       2,
       "--record takes no --info, --script, --fault-sweep, --validate, --tour, --register or "
       "--unregister"},
      {{"--headless", "--validate", KELVO_MODULE, "--strictness", "11"},
       2,
       "--strictness needs a whole number from 1 to 10, not \"11\""},
      {{"--headless", "--validate", KELVO_MODULE, "--seed", "-1"},
       2,
       "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
      {{"--headless", "--validate", KELVO_MODULE, "--strictness", "1", "--seed", "5"},
       0,
       "seed 5\n"},
      {{"--headless", "--show", rig, "--module", KELVO_MODULE},
       2,
       rig + ": show: this is a rig file, not a show (Rig > Open rig file... opens it)"},
      {{"--headless", "--show", home.filePath("none.show")}, 2, "none.show"},
      {{"--headless", "--show", rig, "--rig", rig},
       2,
       "--show takes no --rig, --rig-rdm, --info, --tour, --script, --fault-sweep, --validate, "
       "--register or --unregister"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Outcome r = run(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_TRUE((r.out + r.err).contains(c.said)) << r.out.toStdString() << r.err.toStdString();
  }
}

TEST_F(ProgramTest, AScenarioRunWithoutADisplayRunsOffscreenByItself) {
  const QString scenario = write(home.filePath("a.scn"), "plugin PluginName\n");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
  process.setProcessEnvironment(env);
  process.start(KELVO_HOST, {"--script", scenario});
  const Outcome r = finish();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("PASS " + scenario)) << r.out.toStdString();
}

// A report shows control characters as escapes and long values shortened
// with their length.
TEST_F(ProgramTest, ScenarioReportsStayReadable) {
  const QString nul = write(home.filePath("nul.scn"), std::string("expect box \"a\0b\"\n", 17));
  const QString longText =
      write(home.filePath("long.scn"),
            "plugin PluginName\nexpect result = \"" + std::string(300, 'x') + "\"\n");
  struct Case {
    QString file;
    QString line;
  };
  const std::vector<Case> cases = {
      {nul, "FAIL " + nul + R"(:1: expected box "KelvoTest" "a\x00b", got no box)"},
      {longText, "FAIL " + longText + R"(:2: expected result = ")" + QString(50, 'x') +
                     R"(..." (300 characters), got "KelvoInterfaceTest")"},
  };
  for (const Case& c : cases) {
    const Outcome r = run({"--headless", "--script", c.file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith(c.line + "\n")) << r.out.toStdString();
  }
}

// The resident size of a process in bytes, 0 once it is gone.
long long residentBytes(pid_t pid) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
  }
  return 0;
}

// A module whose code ends the host process is named, with the member the
// host was in, on one line before the process ends as it would have.
TEST_F(ProgramTest, AModuleThatEndsTheHostIsNamed) {
  const struct {
    const char* module;
    const char* how;
    bool crashes;
  } cases[] = {
      {COM_EXITING_MODULE, "exit()", false},
      {COM_ABORTING_MODULE, "signal 6 (Aborted)", true},
      {COM_CRASHING_MODULE, "signal 11 (Segmentation fault)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    start({"--headless", "--module", c.module});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), c.crashes ? QProcess::CrashExit : QProcess::NormalExit);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(
        err.endsWith(QString("kelvo-host: %1 ended the host in Module.DllGetClassObject: %2\n")
                         .arg(c.module, c.how)))
        << err.toStdString();
  }
}

// A scenario that waits while the performance test writes as fast as it
// can keeps its memory flat: the calls it never reads are let go as it
// waits. (In a sanitizer build, whose shadow memory and allocator add their
// own, only the growth is judged.)
TEST_F(ProgramTest, AScenarioWaitingOnAFastTestKeepsItsMemoryFlat) {
  const QString scenario = write(home.filePath("pause0.scn"), R"(plugin Init
expect box "Plugin init"
window loadWindow
window showWindow
click KelvoTestMain.kelvo_others
click KelvoTestOthers.perftest
activate KelvoTestPerformance
pick KelvoTestPerformance.CPause "0"
pick KelvoTestPerformance.CDauer "no end"
pick KelvoTestPerformance.CUser "never"
click KelvoTestPerformance.BStart
wait 20000
click KelvoTestPerformance.BStop
skip calls
)");
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator holds up to 256 MB of freed blocks back before
  // it reuses them; a small hold shows growth rather than that.
  const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
  qputenv("ASAN_OPTIONS",
          sanitizerOptions + ":quarantine_size_mb=16:thread_local_quarantine_size_kb=256");
#endif
  start({"--headless", "--timeout", "120", "--script", scenario, "--module", KELVO_MODULE});
#if defined(__SANITIZE_ADDRESS__)
  qputenv("ASAN_OPTIONS", sanitizerOptions);
#endif
  const pid_t child = firstChild(process.processId());
  ASSERT_NE(child, 0);
  long long first = 0, most = 0;
  while (!process.waitForFinished(500)) {
    const long long now = residentBytes(child);
    if (first == 0) first = now;
    most = std::max(most, now);
  }
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
  ASSERT_GT(first, 0);
  constexpr long long megabyte = 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(most - first, 300 * megabyte) << "from " << first / megabyte << " MB";
#else
  EXPECT_LT(most, 300 * megabyte) << "from " << first / megabyte << " MB";
#endif
}

// Text from files and arguments reaches the terminal escaped and short:
// no control character of a rig's name can forge a line, no key or word
// floods one, and bytes that are no UTF-8 show as bytes.
TEST_F(ProgramTest, TextFromOutsideReachesTheTerminalEscapedAndShort) {
  const std::string longKey(100000, 'k');
  const QString rigs[] = {
      write(home.filePath("forged.json"),
            "{\"devices\": [{\"name\": \"D\", \"id\": \"x\\r\\nkelvo-host: \\u001b[2Jforged\", "
            "\"start\": 1, \"channels\": [{\"name\": \"I\"}]}, {\"name\": \"E\", \"id\": "
            "\"x\\r\\nkelvo-host: \\u001b[2Jforged\", \"start\": 2, \"channels\": [{\"name\": "
            "\"I\"}]}]}"),
      write(home.filePath("long.json"), "{\"" + longKey + "\": 1}"),
      write(home.filePath("bytes.json"), "{\"devices\": [{\"\xff\xfe\": 1}]}"),
  };
  for (const QString& rig : rigs) {
    SCOPED_TRACE(rig.toStdString());
    const Outcome r = run({"--headless", "--info", "--rig", rig});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains('\x1b')) << r.err.toStdString();
    EXPECT_LT(r.err.size(), 1000);
  }
  EXPECT_TRUE(run({"--headless", "--info", "--rig", rigs[0]})
                  .err.contains("devices[1].id: \"x\\r\\nkelvo-host: \\x1b[2Jforged\" is used"));
  EXPECT_TRUE(
      run({"--headless", "--info", "--rig", rigs[1]})
          .err.contains("unknown field \"" + QString(50, 'k') + "... (100000 characters)\""));
  // Read as UTF-8, a raw byte would come back as U+FFFD: none may, and the
  // file's place is named instead.
  const QString bytes = run({"--headless", "--info", "--rig", rigs[2]}).err;
  EXPECT_FALSE(bytes.contains(QChar::ReplacementCharacter)) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("line 1, column ")) << bytes.toStdString();

  // A scenario's unknown word of 300000 characters, and a text with a line
  // break that the plug-in hands the host, traced.
  const QString word = write(home.filePath("word.scn"), std::string(300000, 'w') + "\n");
  const Outcome r = run({"--headless", "--script", word});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_LT(r.out.size(), 1000) << r.out.left(300).toStdString();
  // A device name with a line break and an escape sequence, read by the
  // plug-in's device browser, traced.
  const QString named = write(home.filePath("named.json"),
                              "{\"devices\": [{\"name\": \"x\\r\\nkelvo-host: \\u001b[2Jforged\", "
                              "\"id\": \"D\", \"start\": 1, \"channels\": [{\"name\": \"I\"}]}]}");
  const QString browse =
      write(home.filePath("browse.scn"),
            "plugin Init\nexpect box \"Plugin init\"\nwindow loadWindow\n"
            "window showWindow\nclick KelvoTestMain.kelvo_devices\nskip calls\n");
  const Outcome t = run({"--headless", "--trace", "--rig", named, "--script", browse});
  EXPECT_EQ(t.exitCode, 0) << t.out.toStdString();
  EXPECT_TRUE(t.err.contains("HostDevice.Name() -> x\\r\\nkelvo-host: \\x1b[2Jforged"))
      << t.err.toStdString();
  EXPECT_FALSE(t.err.contains('\x1b'));
  EXPECT_FALSE(t.err.contains("\nkelvo-host: "));
}

}  // namespace
