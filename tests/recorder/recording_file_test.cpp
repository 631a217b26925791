// A recording grows in its file act by act: the file holds, at any moment,
// the lines kept so far and the last act as it stands; a write that fails
// leaves whole lines only. A session that ends badly (the plug-in crashing
// in an act, the process killed) leaves a file that replays up to there.

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/recorder/recording_file.h"
#include "platform/com/whole_file.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace kelvo::recorder {
namespace {

namespace fs = std::filesystem;

const std::string header =
    "# Recorded by kelvo-host; replay with kelvo-host --headless --script.\n";

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

using Lines = std::vector<std::string>;

TEST(RecordingFile, HoldsTheKeptLinesAndTheLastActAsItStands) {
  const kelvo::testing::TempDir dir;
  const std::string file = dir.file("session.scn");
  RecordingFile recording(file);
  EXPECT_EQ(bytesOf(file), header);
  const struct {
    Lines kept, last;
    std::string holds;
  } updates[] = {
      {{"plugin Init"}, {"skip calls", "click A.b"}, "plugin Init\nskip calls\nclick A.b\n"},
      // The act's expectations after its statement.
      {{},
       {"skip calls", "click A.b", "expect box"},
       "plugin Init\nskip calls\nclick A.b\nexpect box\n"},
      // The act is final; the next begins.
      {{"skip calls", "click A.b", "expect box"},
       {"skip calls", "type A.t \"ab\""},
       "plugin Init\nskip calls\nclick A.b\nexpect box\nskip calls\ntype A.t \"ab\"\n"},
      // Typing went on in the same box: the last act is written anew, shorter.
      {{},
       {"skip calls", "type A.t \"a\""},
       "plugin Init\nskip calls\nclick A.b\nexpect box\nskip calls\ntype A.t \"a\"\n"},
  };
  for (const auto& u : updates) {
    recording.update(u.kept, u.last);
    EXPECT_EQ(bytesOf(file), header + u.holds);
  }
  EXPECT_EQ(recording.finish(), std::nullopt);
  EXPECT_EQ(bytesOf(file), header + updates[3].holds);
}

TEST(RecordingFile, AFullDiskLeavesTheLinesWrittenWhole) {
  const kelvo::testing::SmallDisk disk;
  if (disk.unavailable()) GTEST_SKIP() << *disk.unavailable();
  const std::string file = disk.file("session.scn");
  RecordingFile recording(file);
  recording.update(Lines{"plugin Init"}, Lines{"skip calls", "host send 9 1 0"});
  disk.fill();
  // More than the file's page that is taken already can hold.
  Lines acts{"skip calls", "host send 9 1 0"};
  acts.insert(acts.end(), 200,
              "skip calls\nhost desk 12 200\nexpect calls Stream.SetChannel(I2 12)");
  recording.update(acts, Lines{});
  recording.update(Lines{"host send 3 0 0"}, Lines{});
  const std::optional<std::string> problem = recording.finish();
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, file +
                          ": cannot be written: No space left on device; the recording holds "
                          "the session up to then");
  EXPECT_EQ(bytesOf(file), header + "plugin Init\nskip calls\nhost send 9 1 0\n");
}

TEST(RecordingFile, ReplacesALinkAndRefusesANameItCannotTake) {
  const kelvo::testing::TempDir dir;
  std::ofstream(dir.file("precious")) << "precious";
  fs::create_symlink(dir.file("precious"), dir.file("link.scn"));
  {
    RecordingFile recording(dir.file("link.scn"));
    EXPECT_EQ(recording.finish(), std::nullopt);
  }
  EXPECT_FALSE(fs::is_symlink(dir.file("link.scn")));
  EXPECT_EQ(bytesOf(dir.file("link.scn")), header);
  EXPECT_EQ(bytesOf(dir.file("precious")), "precious");

  fs::create_directory(dir.file("folder"));
  for (const std::string& name : {dir.file("folder"), dir.file("missing/session.scn")}) {
    EXPECT_THROW(RecordingFile{name}, com::WriteFailure) << name;
  }
  EXPECT_EQ(fs::directory_iterator(dir.file("folder")), fs::directory_iterator());
}

// The same session of three acts, ended by SIGKILL or by the plug-in
// crashing in a fourth: what was recorded replays up to there.
class EndedSession : public ::testing::Test {
 protected:
  const QStringList threeActs{"send", "9", "1",       "0",  "send", "3",
                              "0",    "0", "message", "14", "2",    "0"};

  QProcess* record(const QStringList& more) {
    session_.start(RECORDING_SESSION_HOST,
                   QStringList{CRASHING_MODULE, QString::fromStdString(file_)} + threeActs + more);
    EXPECT_TRUE(session_.waitForStarted());
    return &session_;
  }
  struct Replay {
    int status;
    QString out;
  };
  Replay replay() {
    QProcess host;
    host.start(KELVO_HOST, {"--headless", "--timeout", "20", "--module", CRASHING_MODULE,
                            "--script", QString::fromStdString(file_)});
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput())};
  }
  std::string recorded() const { return bytesOf(file_); }

  kelvo::testing::TempDir dir_;
  std::string file_ = dir_.file("session.scn");
  QProcess session_;
};

TEST_F(EndedSession, KilledAfterThreeActsReplaysThemGreen) {
  record({"wait"});
  ASSERT_TRUE(session_.waitForReadyRead(20000));
  EXPECT_EQ(session_.readAllStandardOutput(), "recorded\n");
  ::kill(static_cast<pid_t>(session_.processId()), SIGKILL);
  ASSERT_TRUE(session_.waitForFinished(20000));
  const std::string scenario = recorded();
  for (const char* act :
       {"host send 9 1 0\n", "host send 3 0 0\n", "plugin MessageHandle 14 2 0\n"}) {
    EXPECT_NE(scenario.find(act), std::string::npos) << act << " not in\n" << scenario;
  }
  const Replay r = replay();
  EXPECT_EQ(r.status, 0) << r.out.toStdString() << "\nThe recording:\n" << scenario;
}

TEST_F(EndedSession, APluginCrashingInAnActReplaysToThatActAndFailsThere) {
  record({"message", "42", "0", "0"});
  ASSERT_TRUE(session_.waitForFinished(20000));
  // In a sanitizer build the module's write through a null pointer ends the
  // process as undefined behaviour, with a status instead of the signal.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(session_.exitStatus(), QProcess::CrashExit);
#endif
  const std::string scenario = recorded();
  ASSERT_TRUE(scenario.ends_with("plugin MessageHandle 42 0 0\n")) << scenario;
  const int line = static_cast<int>(std::count(scenario.begin(), scenario.end(), '\n'));
  const Replay r = replay();
  EXPECT_EQ(r.status, 1) << r.out.toStdString();
  EXPECT_TRUE(
      r.out.contains(QString("session.scn:%1: expected the scenario to run to its end").arg(line)))
      << r.out.toStdString();
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_TRUE(r.out.contains("signal 11")) << r.out.toStdString();
#endif
}

}  // namespace
}  // namespace kelvo::recorder
