// What the built kelvo-host writes: a report is written whole or the old
// file stays as it was, with the file and the reason on standard error and
// exit status 2.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/host/program_fixture.h"
#include "tests/support/small_disk.h"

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

}  // namespace
