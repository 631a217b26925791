// The built kelvo-host program with the built KelvoTest.so, run as a user
// runs it. Each run gets an empty user data folder, so no registry of the
// machine is read and the module beside the program is the fallback.

#include <gtest/gtest.h>
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <csignal>
#include <fstream>

#include "tests/host/program_fixture.h"

namespace {

using kelvo::testing::Outcome;
using kelvo::testing::ProgramTest;

TEST_F(ProgramTest, InfoPrintsTheModuleInformationOfTheModuleBesideTheHost) {
  const Outcome r = run({"--headless", "--info"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Module: " KELVO_MODULE "\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("\nTitle: Plugin Test\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(
      "\nSubscribedMessages: 9 15 3 22 21 14 35 17 28 25 33 23 34 4 20 30 8 7 6 29 31\n"))
      << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("box:")) << "--info must not initialise the plug-in";
}

// A copy of the program in a tree of its own, with the module beside it, in
// the installed program's library folder, in both or in neither.
struct ModulePlaces {
  const char* name;
  bool beside, installed;
};

class DefaultModuleTest : public ProgramTest, public ::testing::WithParamInterface<ModulePlaces> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(QFileInfo(installed).absolutePath()));
    ASSERT_TRUE(QFile::copy(KELVO_HOST, program));
    if (GetParam().beside) {
      ASSERT_TRUE(QFile::copy(KELVO_MODULE, beside));
    }
    if (GetParam().installed) {
      ASSERT_TRUE(QFile::copy(KELVO_MODULE, installed));
    }
  }
  const QString bin = home.filePath("tree/bin");
  const QString program = bin + "/kelvo-host";
  const QString beside = bin + "/KelvoTest.so";
  const QString installed = QDir::cleanPath(bin + "/" KELVO_MODULEDIR_FROM_PROGRAM "/KelvoTest.so");
};

TEST_P(DefaultModuleTest, PlainRunLoadsTheModuleBesideTheProgramElseTheInstalledOne) {
  const Outcome r = run({"--headless", "--info"}, program);
  if (!GetParam().beside && !GetParam().installed) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("KelvoTest.so is neither beside the program (" + beside +
                               ") nor in its library folder (" + installed + ")"))
        << r.err.toStdString();
    return;
  }
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString expected = GetParam().beside ? beside : installed;
  EXPECT_TRUE(r.out.contains("Module: " + expected + "\n")) << r.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, DefaultModuleTest,
                         ::testing::Values(ModulePlaces{"Beside", true, false},
                                           ModulePlaces{"Installed", false, true},
                                           ModulePlaces{"Both", true, true},
                                           ModulePlaces{"Neither", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, UsageAndVersionNeedNoDisplay) {
  // Also beside the scenario runs, which hand their arguments over before
  // any application object exists.
  const QList<QStringList> runs = {{"--help"},
                                   {"--version"},
                                   {"--script", "a.scn", "--help"},
                                   {"--fault-sweep", "a.scn", "--version"}};
  for (const QStringList& arguments : runs) {
    const std::string what = arguments.join(' ').toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start(KELVO_HOST, arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(process.exitCode(), 0)
        << what << ": " << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().contains("kelvo-host")) << what;
  }
}

// --help is short: one line per option and the exit codes; the long texts
// are the manual page's.
TEST_F(ProgramTest, HelpIsShortWithOneLinePerOptionAndTheExitCodes) {
  const Outcome r = run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  const QStringList lines = r.out.split('\n');
  // Beside the options' lines only the synopsis, the exit codes and the
  // manual page's line.
  const auto optionLines = std::count_if(lines.begin(), lines.end(),
                                         [](const QString& l) { return l.startsWith("  -"); });
  EXPECT_LT(lines.size() - optionLines, 28) << r.out.toStdString();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (!line.startsWith("  --") || line.startsWith("  --help-all")) continue;  // Qt's own
    EXPECT_LE(line.size(), 80) << line.toStdString();
    EXPECT_FALSE(lines.value(i + 1).startsWith("        ")) << "one line: " << line.toStdString();
  }
  EXPECT_TRUE(r.out.contains("\nExit status:\n  0 when all went well\n  1 when"));
  EXPECT_TRUE(r.out.contains("\n  2 for a bad command line"));
  EXPECT_TRUE(r.out.contains("kelvo-host(1)"));
}

TEST_F(ProgramTest, MissingModuleIsReportedWithItsPathAndTheRunFails) {
  const Outcome r = run({"--headless", "--module", "/nonexistent.so", "--info"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains("/nonexistent.so: file not found")) << r.err.toStdString();
}

TEST_F(ProgramTest, BadRigFileIsRefusedBeforeAnythingLoads) {
  const std::string rig = home.filePath("rig.json").toStdString();
  std::ofstream(rig) << R"({"devices": [{"name": "D"}]})";
  const Outcome r = run({"--headless", "--info", "--rig", QString::fromStdString(rig)});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains(QString::fromStdString(rig + ": devices[0].id: missing")))
      << r.err.toStdString();
}

// The registry is the file --registry names, else "registry" in the user's
// data folder for kelvo-host; neither folder exists before --register.
class RegistryTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool given() const { return GetParam(); }
  QString file() const {
    return given() ? home.filePath("own/registry") : home.filePath("data/kelvo-host/registry");
  }
  QStringList withRegistry(QStringList arguments) const {
    if (given()) arguments << "--registry" << file();
    return arguments;
  }
  QString registryText() const {
    QFile f(file());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
};

TEST_P(RegistryTest, RegisteredModuleIsLoadedFromTheRegistryUntilUnregistered) {
  Outcome r = run(withRegistry({"--register", KELVO_MODULE}));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(registryText().contains("=" KELVO_MODULE "\n")) << registryText().toStdString();

  r = run(withRegistry({"--headless", "--info", "--trace"}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.out.contains("DllRegisterServer")) << "loaded from the registry, not registered";
  EXPECT_TRUE(r.out.contains("Title: Plugin Test"));

  r = run(withRegistry({"--unregister", KELVO_MODULE}));
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(registryText().contains(KELVO_MODULE)) << registryText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, RegistryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Given" : "Default"; });

TEST_F(ProgramTest, UnreadableRegistryIsReportedAndTheModuleBesideTheHostLoadedInstead) {
  const QString registry = home.filePath("registry");
  std::ofstream(registry.toStdString()) << "not a registry line\n";
  const Outcome r = run({"--headless", "--info", "--registry", registry});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(registry + ": line 1: expected key=value")) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Title: Plugin Test")) << r.out.toStdString();
}

TEST_F(ProgramTest, HeadlessRunInitialisesShowsAndOnATermSignalShutsThePluginDown) {
  start({"--headless", "--trace", "--module", KELVO_MODULE});
  // Wait until the tool window has been shown, then end the run.
  const QByteArray out = readUntil("IExternalWindow.showWindow");
  ASSERT_TRUE(out.contains("IExternalWindow.showWindow")) << out.toStdString();
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  const Outcome r = finish();
  const QString all = QString::fromUtf8(out) + r.out;
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const auto init = all.indexOf("box: KelvoTest: Plugin init");
  const auto term = all.indexOf("box: KelvoTest: Plugin terminated");
  EXPECT_GE(init, 0) << all.toStdString();
  EXPECT_GT(term, init) << all.toStdString();
  EXPECT_TRUE(all.contains("\n<- HostModuleInfo.Title(STR \"Plugin Test\")\n"));
  EXPECT_TRUE(all.contains("\n-> IKelvoPlugin.Disable()"));
}

// An argument spelt as an option is what the command line makes of it: here
// the module's path, in a plain headless run, not a scenario run.
TEST_F(ProgramTest, AModuleNamedAsTheScenarioOptionRunsAsAModule) {
  ASSERT_TRUE(QFile::link(KELVO_MODULE, home.filePath("--script")));
  process.setWorkingDirectory(home.path());
  start({"--headless", "--trace", "--module", "--script"});
  const QByteArray out = readUntil("IExternalWindow.showWindow");
  ASSERT_TRUE(out.contains("IExternalWindow.showWindow")) << out.toStdString();
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  EXPECT_EQ(finish().exitCode, 0);
}

// A show saved by one run is opened by the next: every level, scene and
// submaster back, and a bad show is refused with its place.
TEST_F(ProgramTest, AShowSavedInOneRunOpensInTheNext) {
  const auto scenario = [this](const char* name, const std::string& text) {
    const QString path = home.filePath(name);
    std::ofstream(path.toStdString()) << text;
    return path;
  };
  const QString save = scenario("save.scn",
                                "host desk 45 204\n"
                                "host submaster 3 77\n"
                                "host master 200\n"
                                "host go\n"
                                "host desk 2 9\n"
                                "host desk 3 0\n"
                                "host show save \"gig.show\"\n");
  // Everything scaled by the master at 200: the first scene put the
  // dimmers at half (45 at 128 gives 100), the desk then moved 2 to 9 (7)
  // and 3 to 0, where submaster 3's scene at 77 wins (60); Go goes on with
  // the second scene, the dimmers at full (200).
  const QString open = scenario("open.scn",
                                "host show open \"gig.show\"\n"
                                "expect host output 45 = 100\n"
                                "expect host output 2 = 7\n"
                                "expect host output 3 = 60\n"
                                "host go\n"
                                "expect host output 1 = 200\n");
  const QString bad = scenario("bad.scn", "host show open \"bad.show\"\nexpect no error\n");
  std::ofstream(home.filePath("bad.show").toStdString())
      << R"({"version": 1, "name": "Gig", "rig": {"devices": []}, "master": 300})";
  const Outcome saved = run({"--headless", "--script", save, "--module", KELVO_MODULE});
  ASSERT_EQ(saved.exitCode, 0) << saved.out.toStdString();
  ASSERT_TRUE(QFile::exists(home.filePath("gig.show")));
  const Outcome opened = run({"--headless", "--script", open, "--module", KELVO_MODULE});
  EXPECT_EQ(opened.exitCode, 0) << opened.out.toStdString();
  const Outcome refused = run({"--headless", "--script", bad, "--module", KELVO_MODULE});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.out.contains("bad.show: master: 300 is outside 0..255"))
      << refused.out.toStdString();
}

// The guided tour walks every window and message and leaves one picture of
// each window, the main window's among them.
TEST_F(ProgramTest, TourPassesPrintsItsBoxesAndLeavesTenPictures) {
  const QString pictures = home.filePath("pictures");
  const Outcome r =
      run({"--headless", "--tour", "--screenshots", pictures, "--module", KELVO_MODULE});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.toStdString(), "");
  const auto init = r.out.indexOf("box: KelvoTest: Plugin init\n");
  const auto term = r.out.lastIndexOf("box: KelvoTest: Plugin terminated\n");
  EXPECT_GE(init, 0) << r.out.toStdString();
  EXPECT_GT(term, init);
  EXPECT_TRUE(
      r.out.contains("box: KelvoTest: Es werden nur die ersten 20 Kan\u00e4le angezeigt !"));
  EXPECT_TRUE(r.out.endsWith("pictures in " + pictures + "\n")) << r.out.toStdString();
  const QStringList names{"KelvoTestMain",     "KelvoTestMessages",    "KelvoDevices",
                          "KelvoTestChannels", "KelvoTestMixer",       "KelvoTestCommands",
                          "KelvoTestOthers",   "KelvoTestPerformance", "KelvoTestProject",
                          "kelvo-host"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage picture(pictures + "/" + name + ".png");
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 100);
  }
  EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), names.size());
}

// Qt's notes about its runtime folder and the offscreen platform's raise()
// mean nothing to a user: a passing scenario and a headless run say nothing
// on standard error.
TEST_F(ProgramTest, PassingScenarioAndHeadlessRunPrintNothingOnStandardError) {
  qunsetenv("XDG_RUNTIME_DIR");
  const QString scenario = home.filePath("shown.scn");
  std::ofstream(scenario.toStdString()) << "plugin Init\nwindow loadWindow\nwindow showWindow\n"
                                           "click KelvoTestMain.kelvo_messages\n"
                                           "activate KelvoTestMessages\n";
  const Outcome scenarioRun = run({"--headless", "--script", scenario, "--module", KELVO_MODULE});
  EXPECT_EQ(scenarioRun.exitCode, 0) << scenarioRun.out.toStdString();
  EXPECT_EQ(scenarioRun.err.toStdString(), "");

  start({"--headless", "--module", KELVO_MODULE});
  readUntil("Plugin init");
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  const Outcome plain = finish();
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.err.toStdString(), "");
}

}  // namespace
