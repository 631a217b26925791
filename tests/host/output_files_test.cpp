// What the built kelvo-host writes: a report is written whole or the old
// file stays as it was, with the file and the reason on standard error and
// exit status 2.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/program_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace {

using kelvo::testing::Outcome;
using kelvo::testing::ProgramTest;

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string write(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

class OutputFiles : public ProgramTest {
 protected:
  std::string inHome(const std::string& name) const {
    return home.filePath(name.c_str()).toStdString();
  }
  // A scenario that passes.
  std::string scenario() const {
    return write(inHome("passes.scn"),
                 "plugin PluginName\nexpect result = \"KelvoInterfaceTest\"\n");
  }
  // A file the validator refuses at once: it fails one check and skips the rest.
  std::string noModule() const { return write(inHome("notes.so"), "not a module\n"); }
};

TEST_F(OutputFiles, AReportOnAFullDiskLeavesTheOldFileAndExits2) {
  const kelvo::testing::SmallDisk disk;
  if (disk.unavailable()) GTEST_SKIP() << *disk.unavailable();
  const struct {
    const char* name;
    QStringList run;
  } runs[] = {
      {"runner", {"--module", KELVO_MODULE, "--script", QString::fromStdString(scenario())}},
      {"validator", {"--validate", QString::fromStdString(noModule()), "--timeout", "5"}},
  };
  const std::string old = "<testsuites>an earlier report</testsuites>\n";
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    const std::string report = write(disk.file(std::string(r.name) + ".xml"), old);
    disk.fill();
    const Outcome outcome = run(QStringList{"--headless"} + r.run +
                                QStringList{"--junit", QString::fromStdString(report)});
    EXPECT_EQ(outcome.exitCode, 2) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains(
        QString::fromStdString(report + ": cannot be written: No space left on device")))
        << outcome.err.toStdString();
    EXPECT_EQ(bytesOf(report), old);
    std::filesystem::remove(disk.file(".filler"));
  }
}

// An output that names one of the run's inputs, by another spelling or a
// hard link too, is refused before anything runs, and the input stays.
TEST_F(OutputFiles, AnOutputNamingAnInputIsRefused) {
  const std::string module = inHome("KelvoTest.so");
  std::filesystem::copy_file(KELVO_MODULE, module);
  const std::string rig = write(inHome("rig.json"), "{\"devices\": []}\n");
  const std::string script = scenario();
  std::filesystem::create_hard_link(script, inHome("linked.scn"));
  const QString m = QString::fromStdString(module), r = QString::fromStdString(rig),
                s = QString::fromStdString(script);
  const QString otherSpelling = home.path() + "/./data/../passes.scn";
  const struct {
    QStringList arguments;
    std::string input;
  } cases[] = {
      {{"--module", m, "--script", s, "--junit", s}, script},
      {{"--module", m, "--script", s, "--junit", otherSpelling}, script},
      {{"--module", m, "--script", s, "--junit", QString::fromStdString(inHome("linked.scn"))},
       script},
      {{"--module", m, "--script", s, "--junit", m}, module},
      {{"--module", m, "--rig", r, "--script", s, "--junit", r}, rig},
      {{"--module", m, "--record", m}, module},
      {{"--module", m, "--rig", r, "--record", r}, rig},
      {{"--validate", m, "--junit", m}, module},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const std::string before = bytesOf(c.input);
    const Outcome outcome = run(QStringList{"--headless"} + c.arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.err.contains("a run never writes over what it reads"))
        << outcome.err.toStdString();
    EXPECT_EQ(bytesOf(c.input), before);
  }
}

// A name that is not UTF-8 reaches the file system as the bytes it was: the
// scenario named is the one run (not the file its decoded text names), the
// report goes to the name given, and the report line shows the name escaped.
TEST_F(OutputFiles, ANameThatIsNotUtf8NamesThatFile) {
  // Qt's own file names would not keep such bytes either: the folder and
  // its files are made and read as bytes.
  const kelvo::testing::TempDir dir;
  // Latin-1 "é", and what it decodes to as UTF-8: the replacement character.
  write(dir.file("p\xe9.scn"), "plugin PluginName\nexpect result = \"KelvoInterfaceTest\"\n");
  write(dir.file("p\xef\xbf\xbd.scn"), "plugin PluginName\nexpect result = \"another\"\n");
  process.setWorkingDirectory(QString::fromStdString(dir.path().string()));
  const Outcome outcome = run(
      {"-c",
       R"sh(exec "$0" --headless --module "$1" --script "$(printf 'p\351.scn')" --junit "$(printf 'r\351.xml')")sh",
       KELVO_HOST, KELVO_MODULE},
      "sh");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out.toStdString() << outcome.err.toStdString();
  EXPECT_TRUE(outcome.out.startsWith("PASS p\\xe9.scn\n")) << outcome.out.toStdString();
  EXPECT_TRUE(std::filesystem::exists(dir.file("r\xe9.xml")));
}

// A recording that cannot be made ends the run at once, before any module
// is loaded.
TEST_F(OutputFiles, ARecordingThatCannotBeMadeEndsTheRunAtOnce) {
  std::filesystem::create_directory(inHome("folder"));
  for (const std::string& file : {inHome("folder"), inHome("missing/session.scn")}) {
    const Outcome outcome =
        run({"--headless", "--module", KELVO_MODULE, "--record", QString::fromStdString(file)});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err.toStdString(),
              "kelvo-host: " + file + ": cannot be written: " +
                  (file == inHome("folder") ? "Is a directory" : "No such file or directory") +
                  "\n");
    EXPECT_EQ(outcome.out, "");
  }
}

class RecordedRun : public OutputFiles {
 protected:
  // Starts a plain run recording into the home folder; answers once its
  // start-up is in the file.
  void startRecording(const QString& program = KELVO_HOST, const QStringList& before = {}) {
    std::filesystem::remove(file_);
    start(before + QStringList{"--headless", "--module", KELVO_MODULE, "--record",
                               QString::fromStdString(file_)},
          program);
    QElapsedTimer waited;
    waited.start();
    while (bytesOf(file_).find("window showWindow\n") == std::string::npos &&
           waited.elapsed() < 20000) {
      QThread::msleep(20);
    }
  }
  Outcome replay() {
    QProcess host;
    host.start(KELVO_HOST,
               {"--headless", "--module", KELVO_MODULE, "--script", QString::fromStdString(file_)});
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
  }

  std::string file_ = inHome("session.scn");
};

// However the run ends, the file replays what was recorded; SIGHUP and
// SIGQUIT end the run as SIGTERM does.
TEST_F(RecordedRun, ReplaysAfterEveryEndOfTheRun) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
    SCOPED_TRACE(::strsignal(signal));
    startRecording();
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(30000));
    if (signal != SIGKILL) {
      EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    const std::string scenario = bytesOf(file_);
    EXPECT_NE(scenario.find("plugin Init\n"), std::string::npos) << scenario;
    const Outcome replayed = replay();
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out.toStdString() << "\nThe recording:\n"
                                    << scenario;
  }
}

// A write that fails during the session (the file's size limit here, which
// fails as a full disk does) leaves the recording up to its last whole
// line: it replays, and the run says so and ends with 2.
TEST_F(RecordedRun, AWriteThatFailsLeavesAReplayablePrefixAndExits2) {
  startRecording("sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", KELVO_HOST});
  process.terminate();
  const Outcome outcome = finish();
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_TRUE(outcome.err.contains(QString::fromStdString(
      file_ + ": cannot be written: File too large; the recording holds the session up to then")))
      << outcome.err.toStdString();
  const std::string scenario = bytesOf(file_);
  EXPECT_LE(scenario.size(), 1024u);
  EXPECT_TRUE(scenario.ends_with("\n"));
  const Outcome replayed = replay();
  EXPECT_EQ(replayed.exitCode, 0) << replayed.out.toStdString() << "\nThe recording:\n" << scenario;
}

}  // namespace
