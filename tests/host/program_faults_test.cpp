// The built kelvo-host under what a careful user tries: runs racing for one
// registry, registries that cannot be written, modules that misbehave.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <vector>

#include "tests/host/program_fixture.h"

namespace {

using kelvo::testing::Outcome;
using kelvo::testing::ProgramTest;

QString textOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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
  const std::vector<Case> cases = {
      {"entry points that are data",
       {"--headless", "--info", "--module", COM_DATA_ENTRY_MODULE},
       1,
       COM_DATA_ENTRY_MODULE ": entry point DllGetClassObject is not a function"},
      {"a registration that registers nothing",
       {"--register", COM_SILENT_MODULE, "--registry", home.filePath("registry")},
       1,
       COM_SILENT_MODULE ": the module registered no class"},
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

}  // namespace
