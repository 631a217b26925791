// Real DMX through olad: when frames go out, the options, the host's link and
// the built host against a daemon of the test's own (the output's rate,
// output read back, a console's frame moving the desk), and without one.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "host/dmx/connection.h"
#include "host/dmx/link.h"
#include "host/dmx/output.h"
#include "host/dmx/sender.h"
#include "host/dmx/status.h"
#include "host/host.h"
#include "host/program/command_line.h"
#include "platform/forms/timer.h"
#include "tests/host/ola_daemon.h"
#include "tests/host/ola_frames.h"
#include "tests/host/program_fixture.h"
#include "tests/support/temp_dir.h"

namespace kelvo::testing {
namespace {

using host::ChannelOutput;
using host::DmxOutput;
using namespace std::chrono_literals;

class DmxOutputTest : public ::testing::Test {
 protected:
  ChannelOutput output;
  std::vector<DmxOutput::Frame> sent;
  std::vector<DmxOutput::Clock::time_point> sentAt;
  // The sink's next frame goes out this long after it took one.
  DmxOutput::Clock::duration nextOut = 1h;
  DmxOutput dmx{output, [this](const DmxOutput::Frame& frame) {
                  sent.push_back(frame);
                  sentAt.push_back(DmxOutput::Clock::now());
                  return sentAt.back() + nextOut;
                }};
  DmxOutput::Clock::time_point t0{};
};

TEST_F(DmxOutputTest, HandsOnEachChangeAndTheSameFrameOnceASecond) {
  EXPECT_TRUE(dmx.tick(t0));  // the first frame, dark
  EXPECT_FALSE(dmx.tick(t0 + 1ms));
  output.setDesk(5, 200);
  // The sender keeps the wire's rate: a change is handed on at once.
  EXPECT_TRUE(dmx.tick(t0 + 2ms));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1][4], 200);
  // Unchanged, the frame is handed on again a second after the last one.
  const auto last = t0 + 2ms;
  EXPECT_FALSE(dmx.tick(last + 500ms));
  EXPECT_FALSE(dmx.tick(last + 1s - 1us));
  EXPECT_TRUE(dmx.tick(last + 1s));
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2], sent[1]);
}

TEST_F(DmxOutputTest, BlackoutAndFreezeActOnWhatIsSent) {
  output.setDesk(1, 10);
  output.setDesk(1024, 99);
  dmx.tick(t0);
  output.setFreeze(true);
  output.setDesk(1, 250);
  EXPECT_FALSE(dmx.tick(t0 + 100ms)) << "a frozen output does not change";
  output.setBlackout(true);
  EXPECT_TRUE(dmx.tick(t0 + 200ms));
  EXPECT_EQ(sent.back(), DmxOutput::Frame{});
  output.setBlackout(false);
  output.setFreeze(false);
  EXPECT_TRUE(dmx.tick(t0 + 300ms));
  EXPECT_EQ(sent.back()[0], 250);
  EXPECT_EQ(sent.back()[1023], 99);
}

TEST_F(DmxOutputTest, HandsOnAChangeFromTheNextPassOrAtTheGapsEndWhenTheNextFrameIsFar) {
  dmx.start();
  ASSERT_EQ(sent.size(), 1u);
  QTest::qWait(2);  // the first frame is more than the shortest gap ago
  output.setDesk(5, 200);
  output.setDesk(6, 100);
  EXPECT_EQ(sent.size(), 1u) << "handed on before the pass's changes were all made";
  QCoreApplication::processEvents();
  ASSERT_EQ(sent.size(), 2u) << "the changes waited for more than the event loop's next pass";
  EXPECT_EQ(sent[1][4], 200);
  EXPECT_EQ(sent[1][5], 100);
  // Within the gap, a change waits for its end.
  nextOut = DmxOutput::shortestGap;
  output.setDesk(5, 201);
  ASSERT_TRUE(QTest::qWaitFor([this] { return sent.size() == 3; }, 1000));
  EXPECT_GE(sentAt[2] - sentAt[1], DmxOutput::shortestGap);
  EXPECT_EQ(sent[2][4], 201);
  // With the sink's next frame close, it waits for nothing.
  output.setDesk(5, 202);
  QCoreApplication::processEvents();
  ASSERT_EQ(sent.size(), 4u) << "a change close to the sink's next frame waited";
  EXPECT_EQ(sent[3][4], 202);
  // A change back to the frame handed on last hands nothing on.
  output.setDesk(5, 203);
  output.setDesk(5, 202);
  QTest::qWait(5);
  EXPECT_EQ(sent.size(), 4u);
}

// The host's DMX link against a daemon of the test's own, as an OLA client
// registered for the output universe sees its frames.
TEST(DmxLinkTest, ChangingDeskGoesOutAtTheWiresRateAndNeverFaster) {
  if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
  const OlaDaemon daemon;
  ASSERT_TRUE(daemon.running());
  OlaFrames frames(daemon.port(), 1);
  ASSERT_TRUE(frames.registered());
  host::Host host;
  std::vector<std::string> problems;
  host.setReporter([&](const std::string& p) { problems.push_back(p); });
  host::DmxSettings settings;
  settings.port = daemon.port();
  settings.outUniverses = {1};
  // The universe has a client but no output port: its state says so,
  // which is no problem of the link's.
  host::DmxConnection connection(settings, [](const std::string&) {});
  host::DmxLink link(host, connection, [&](const std::string& p) { problems.push_back(p); });

  // The desk changes every 5 ms for a while, then holds its last level.
  forms::MsTimer desk;
  desk.setInterval(5);
  int level = 0;
  forms::onTick(&desk, [&](std::int64_t) { host.desk(1, level = level % 255 + 1); });
  desk.setEnabled(true);
  QEventLoop loop;
  QTimer::singleShot(1500, &loop, &QEventLoop::quit);
  loop.exec();
  desk.setEnabled(false);
  std::vector<OlaFrames::Frame> came = frames.take();
  const auto end = OlaFrames::Clock::now() + 2s;
  std::vector<OlaFrames::Frame> after;
  while ((after.empty() || after.back().levels.at(0) != level) && OlaFrames::Clock::now() < end) {
    QTest::qWait(20);
    for (OlaFrames::Frame& frame : frames.take()) after.push_back(std::move(frame));
  }
  ASSERT_FALSE(after.empty()) << "no frame came once the desk held";
  EXPECT_EQ(after.back().levels.at(0), level) << "the last change never reached olad";
  EXPECT_TRUE(problems.empty()) << problems.front();

  const std::optional<OlaFrames::Rate> rate = OlaFrames::rate(came);
  ASSERT_TRUE(rate) << "frames never reached olad while the desk changed";
  const double longestGapMs = std::chrono::duration<double, std::milli>(rate->longestGap).count();
  ::testing::Test::RecordProperty("frames_per_s", std::to_string(rate->perSecond));
  ::testing::Test::RecordProperty("longest_gap_ms", std::to_string(longestGapMs));
  // Frames leave at least a frame period apart; on their way through olad
  // one may come late, which shortens the time from the first to the last
  // by up to one period more.
  const auto span = came.back().at - came.front().at;
  EXPECT_LE(static_cast<double>(came.size() - 1), span / host::DmxSender::framePeriod + 1.0)
      << rate->perSecond << " frames a second";
  // Loose, so that a loaded machine passes: the wire's rate is the
  // benchmark's to show.
  EXPECT_GE(rate->perSecond, 20.0);
  EXPECT_LT(longestGapMs, 250.0);
}

QStringList withProgram(QStringList arguments) {
  arguments.prepend("kelvo-host");
  return arguments;
}

TEST(DmxCommandLine, ReadsUniversesAndPort) {
  const host::CommandLine line = host::parseCommandLine(
      withProgram({"--dmx-out", "1,4294967295", "--dmx-in", "0", "--ola-port", "19010"}));
  EXPECT_EQ(line.dmx.outUniverses, (std::vector<std::uint32_t>{1, 4294967295u}));
  EXPECT_EQ(line.dmx.inUniverse, 0u);
  EXPECT_EQ(line.dmx.port, 19010);
  const host::CommandLine plain = host::parseCommandLine(withProgram({"--dmx-out", "7"}));
  EXPECT_EQ(plain.dmx.port, 9010);
  EXPECT_EQ(plain.dmx.priority, 100);
  EXPECT_EQ(plain.dmx.sourceName, "kelvo-host");
  for (const char* priority : {"0", "200"}) {
    const host::CommandLine line = host::parseCommandLine(
        withProgram({"--dmx-out", "7", "--dmx-priority", priority, "--dmx-name", "FOH desk"}));
    EXPECT_EQ(line.dmx.priority, std::stoi(priority));
    EXPECT_EQ(line.dmx.sourceName, "FOH desk");
  }
  EXPECT_EQ(host::parseCommandLine(withProgram({"--rig-rdm", "5"})).rigRdm, 5u);
}

TEST(DmxCommandLine, RefusesBadValues) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--dmx-out", ""}, "--dmx-out needs one or two OLA universe numbers"},
      {{"--dmx-out", "1,2,3"}, "--dmx-out needs one or two"},
      {{"--dmx-out", "1,"}, "--dmx-out needs one or two"},
      {{"--dmx-out", "-1"}, "--dmx-out needs one or two"},
      {{"--dmx-out", "4294967296"}, "--dmx-out needs one or two"},
      {{"--dmx-out", "3,3"}, "--dmx-out needs two different universes, not \"3,3\""},
      {{"--dmx-in", "x"}, "--dmx-in needs an OLA universe number"},
      {{"--dmx-out", "1", "--dmx-priority", "201"}, "--dmx-priority needs a priority (0..200)"},
      {{"--dmx-out", "1", "--dmx-priority", "-1"}, "--dmx-priority needs a priority (0..200)"},
      {{"--dmx-out", "1", "--dmx-priority", "1e2"}, "--dmx-priority needs a priority (0..200)"},
      {{"--dmx-out", "1", "--dmx-name", ""}, "--dmx-name needs a source name of 1 to 63 bytes"},
      {{"--dmx-out", "1", "--dmx-name", QString(64, 'x')}, "--dmx-name needs a source name of 1"},
      {{"--dmx-in", "1", "--dmx-priority", "150"}, "--dmx-priority and --dmx-name need --dmx-out"},
      {{"--dmx-out", "1", "--ola-port", "0"},
       "--ola-port needs a port number (1..65535), not \"0\""},
      {{"--dmx-out", "1", "--ola-port", "65536"}, "--ola-port needs a port number"},
      {{"--ola-port", "9010"},
       "--ola-port needs --dmx-out, --dmx-in, --rig-rdm, --rdm or --rdm-set"},
      {{"--dmx-out", "1,2", "--dmx-in", "2"}, "--dmx-in 2 is a universe --dmx-out sends to"},
      {{"--dmx-out", "1", "--info"}, "--dmx-out and --dmx-in take no --info"},
      {{"--dmx-in", "1", "--headless", "--tour"}, "--dmx-out and --dmx-in take no --info, --tour"},
      {{"--rig-rdm", "one"}, "--rig-rdm needs an OLA universe number (0..4294967295), not \"one\""},
      {{"--rig-rdm", "1", "--rig", "rig.json"}, "--rig-rdm takes no --rig or --tour"},
      {{"--rig-rdm", "1", "--register", "m.so"}, "--register and --unregister take no"},
  };
  for (const auto& c : cases) {
    try {
      host::parseCommandLine(withProgram(c.arguments));
      ADD_FAILURE() << c.arguments.join(' ').toStdString() << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.arguments.join(' ').toStdString() << ": " << e.what();
    }
  }
}

TEST(DmxStatusLine, FollowsTheConnection) {
  host::DmxConnection connection({{1}, {}, 9010}, [](const std::string&) {});
  const host::DmxStatus line(connection);
  EXPECT_EQ(line.text(), "DMX out: universe 1, connecting to olad on port 9010");
  connection.setOutputState({host::DmxLinkState::connected, {}});
  connection.setFramesPerSecond(44);
  EXPECT_EQ(line.text().toStdString(),
            "DMX out: universe 1, connected, since " +
                connection.outputSince().toString("HH:mm:ss").toStdString() + ", 44 frames/s");
}

// The built host with the built module against a daemon of the test's own.
class DmxProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
    daemon.emplace();
    ASSERT_TRUE(daemon->running());
  }
  // Runs the scenario with the DMX options and `during` every 50 ms while
  // the host runs; once `during` answers true the host is stopped.
  Outcome runScenario(const std::string& text, QStringList dmx,
                      const std::function<bool()>& during) {
    const std::string file = folder.file("dmx.scn");
    std::ofstream(file) << text;
    start(QStringList{"--headless", "--module", KELVO_MODULE, "--script",
                      QString::fromStdString(file), "--ola-port", QString::number(daemon->port())} +
          dmx);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool done = false;
    while (process.state() == QProcess::Running && std::chrono::steady_clock::now() < end &&
           !(done = during())) {
      process.waitForFinished(50);
    }
    if (process.state() != QProcess::NotRunning) {
      if (done) process.terminate();
      EXPECT_TRUE(process.waitForFinished(30000));
    }
    // Stopped by SIGTERM, the runner ends through the signal.
    if (!done) {
      EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the host crashed";
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }

  std::optional<OlaDaemon> daemon;
  TempDir folder{"kelvo-dmx"};
};

TEST_F(DmxProgramTest, OutputReachesBothUniverses) {
  // Channel 12 from the plug-in's stream through the mixer window with user
  // interaction, channel 700 from the desk (slot 188 of the second
  // universe); the scenario then holds the output while it is read back,
  // and fails (so nothing reaches olad) when the host's output is not so.
  const std::string scenario = R"(plugin Init
window loadWindow
window showWindow
click KelvoTestMain.kelvo_mixerchannel
host desk 700 99
click KelvoTestMixer.userInt
pick KelvoTestMixer.channel2 "12"
pick KelvoTestMixer.myvalue "200"
click KelvoTestMixer.SetValue
expect host output 12 = 200
expect host output 700 = 99
wait 15000
)";
  ASSERT_TRUE(daemon->hold(1));
  ASSERT_TRUE(daemon->hold(2));
  bool seen = false;
  const Outcome outcome = runScenario(scenario, {"--dmx-out", "1,2"}, [&] {
    const std::vector<std::uint8_t> first = daemon->fetch(1);
    const std::vector<std::uint8_t> second = daemon->fetch(2);
    seen = first.size() == 512 && second.size() == 512 && first[11] == 200 && second[187] == 99 &&
           first[12] == 0 && second[188] == 0;
    return seen;
  });
  EXPECT_TRUE(seen) << "universes 1 and 2 never held the output; host: "
                    << outcome.out.toStdString() << outcome.err.toStdString();
}

TEST_F(DmxProgramTest, OutputStartsWhenOladAppears) {
  daemon->stop();
  bool restarted = false;
  bool seen = false;
  const Outcome outcome = runScenario("host desk 12 77\nwait 15000\n", {"--dmx-out", "1"}, [&] {
    // Once the host has found olad missing, olad starts.
    if (!restarted && process.readAllStandardError().contains("olad is not running")) {
      daemon->start();
      restarted = daemon->running() && daemon->hold(1);
    }
    const std::vector<std::uint8_t> levels =
        restarted ? daemon->fetch(1) : std::vector<std::uint8_t>{};
    seen = levels.size() == 512 && levels[11] == 77;
    return seen;
  });
  EXPECT_TRUE(restarted);
  EXPECT_TRUE(seen) << "the output never reached olad once it ran: " << outcome.err.toStdString();
}

TEST_F(DmxProgramTest, ConsoleFrameMovesTheDesk) {
  const std::string scenario = R"(plugin Init
window loadWindow
window showWindow
click KelvoTestMain.kelvo_messages
click KelvoTestMessages.channel
click KelvoTestMessages.start
plugin PluginName
wait until host output 9 = 1 within 15000
expect host output 5 = 77
expect KelvoTestMessages.capture.count = 2
expect KelvoTestMessages.capture[0] = "Msg_Channel_Set, Channel: 5 , Value: 77"
expect KelvoTestMessages.capture[1] = "Msg_Channel_Set, Channel: 9 , Value: 1"
)";
  std::vector<std::uint8_t> frame(512, 0);
  frame[4] = 77;
  frame[8] = 1;
  // The console's frame comes once the monitor runs (the traced PluginName
  // after its start): each act lets the host settle, so a frame sent earlier
  // would move the desk before the monitor could see it.
  bool monitoring = false;
  const Outcome outcome = runScenario(scenario, {"--dmx-in", "3", "--trace"}, [&] {
    monitoring = monitoring || process.readAllStandardError().contains("PluginName");
    if (monitoring) daemon->send(3, frame);
    return false;
  });
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out.toStdString() << outcome.err.toStdString();
  EXPECT_TRUE(outcome.out.contains("PASS")) << outcome.out.toStdString();
}

TEST_F(ProgramTest, WithoutDaemonSaysSoOnceAndGoesOn) {
  TempDir folder("kelvo-dmx");
  const std::string file = folder.file("wait.scn");
  // Long enough for the clients to try again twice.
  std::ofstream(file) << "plugin Init\nhost desk 1 255\nwait 2500\nexpect host output 1 = 255\n";
  const int port = 1;  // privileged and never olad's: nothing answers there
  const Outcome outcome =
      run({"--headless", "--module", KELVO_MODULE, "--script", QString::fromStdString(file),
           "--dmx-out", "1,2", "--dmx-in", "3", "--ola-port", QString::number(port)});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.out.toStdString() << outcome.err.toStdString();
  // Each side tells it once, however often it tries again.
  EXPECT_EQ(outcome.err.count("DMX out: universes 1, 2, olad is not running on port 1 ("), 1)
      << outcome.err.toStdString();
  EXPECT_EQ(outcome.err.count("DMX in: universe 3, olad is not running on port 1 ("), 1)
      << outcome.err.toStdString();
}

}  // namespace
}  // namespace kelvo::testing
