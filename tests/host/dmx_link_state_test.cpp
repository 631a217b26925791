// The link's state as the host tells it: each side's words and each change
// told once, and against a daemon of the test's own, a daemon that stalls
// (stopped and let go on) and one restarted without its patch.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QTest>

#include "host/dmx/connection.h"
#include "host/dmx/link.h"
#include "host/dmx/receiver.h"
#include "host/dmx/sender.h"
#include "host/host.h"
#include "tests/host/ola_daemon.h"
#include "tests/host/ola_frames.h"

namespace kelvo::testing {
namespace {

using host::DmxLinkState;
using host::DmxSideState;
using namespace std::chrono_literals;

TEST(DmxConnectionState, SaysEachStateAndTellsEachChangeOnce) {
  std::vector<std::string> reports;
  host::DmxConnection connection({{1, 2}, 3, 19010},
                                 [&](const std::string& r) { reports.push_back(r); });
  EXPECT_EQ(connection.text(),
            "DMX out: universes 1, 2, connecting to olad on port 19010\n"
            "DMX in: universe 3, connecting to olad on port 19010");
  // Each state as the sender tells it, and its words.
  const std::vector<std::pair<DmxSideState, std::string>> cases = [] {
    std::vector<std::pair<DmxSideState, std::string>> all;
    all.emplace_back(DmxSideState{DmxLinkState::notRunning, {}},
                     "olad is not running on port 19010");
    all.emplace_back(DmxSideState{DmxLinkState::connected, {}}, "connected");
    all.emplace_back(DmxSideState{DmxLinkState::notAnswering, {}},
                     "olad on port 19010 does not answer");
    all.emplace_back(DmxSideState{DmxLinkState::noOutputPort, {2}},
                     "universe 2 has no output port in olad");
    all.emplace_back(DmxSideState{DmxLinkState::noOutputPort, {1, 2}},
                     "neither has an output port in olad");
    return all;
  }();
  for (const auto& [state, words] : cases) {
    reports.clear();
    connection.setOutputState(state);
    connection.setOutputState(state);
    const std::string at = connection.outputSince().toString("HH:mm:ss").toStdString();
    EXPECT_EQ(connection.outputText(), words + ", since " + at);
    ASSERT_EQ(reports.size(), 1u) << words;
    EXPECT_TRUE(reports[0].starts_with("DMX out: universes 1, 2, " + words + " (" + at + ")"))
        << reports[0];
  }

  // The input: connected, then quiet once no frame came for a while, and
  // connected again with the next frame.
  reports.clear();
  connection.setInputReach(DmxLinkState::connected);
  connection.tick();
  EXPECT_EQ(connection.inputState(), DmxLinkState::connected);
  connection.frameReceived(150);
  EXPECT_TRUE(connection.text().ends_with(", priority 150")) << connection.text();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        connection.tick();
        return connection.inputState() == DmxLinkState::noFrames;
      },
      5000));
  EXPECT_TRUE(connection.inputText().starts_with("no frame for 3 s, since "))
      << connection.inputText();
  connection.frameReceived(100);
  EXPECT_EQ(connection.inputState(), DmxLinkState::connected);
  connection.setInputReach(DmxLinkState::notAnswering);
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_TRUE(reports[0].starts_with("DMX in: universe 3, connected ("));
  EXPECT_TRUE(reports[1].starts_with("DMX in: universe 3, no frame for 3 s ("));
  EXPECT_TRUE(reports[2].starts_with("DMX in: universe 3, connected ("));
  EXPECT_TRUE(reports[3].starts_with("DMX in: universe 3, olad on port 19010 does not answer ("));
}

// A daemon of the test's own with universe 1 patched to an output port,
// and a sender to it with the states it told.
class DmxDaemonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
    daemon.emplace();
    ASSERT_TRUE(daemon->running());
    ASSERT_TRUE(daemon->patch(1));
  }

  void startSender(host::DmxSender::Source source = {}) {
    sender = std::make_unique<host::DmxSender>(
        daemon->port(), std::vector<std::uint32_t>{1}, std::move(source),
        [this](const DmxSideState& state) {
          const std::lock_guard lock(mutex);
          told.push_back(state);
        },
        [](const std::string& problem) { ADD_FAILURE() << problem; });
  }
  std::optional<DmxSideState> last() {
    const std::lock_guard lock(mutex);
    if (told.empty()) return std::nullopt;
    return told.back();
  }
  bool becomes(const DmxSideState& state, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (last() != state) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  std::optional<OlaDaemon> daemon;
  std::mutex mutex;
  std::vector<DmxSideState> told;
  std::unique_ptr<host::DmxSender> sender;
};

TEST_F(DmxDaemonTest, FramesCarryThePriorityAndTheUniverseTakesTheSourceName) {
  OlaFrames frames(daemon->port(), 1);
  ASSERT_TRUE(frames.registered());
  startSender({150, "stage left"});
  ASSERT_TRUE(becomes({DmxLinkState::connected, {}}, 5000ms));
  host::DmxOutput::Frame frame{};
  frame[0] = 42;
  sender->post(frame);
  std::vector<OlaFrames::Frame> came;
  const auto end = OlaFrames::Clock::now() + 2s;
  while (came.empty() && OlaFrames::Clock::now() < end) {
    std::this_thread::sleep_for(10ms);
    came = frames.take();
  }
  ASSERT_FALSE(came.empty()) << "the frame never reached olad";
  EXPECT_EQ(came.back().levels.at(0), 42);
  EXPECT_EQ(came.back().priority, 150);
  EXPECT_EQ(daemon->universeName(1), "stage left");
}

// A fade posted every 5 ms while olad is stopped for 2 s: the host queues
// nothing meanwhile, so on resume olad gets the frame it had not read, a
// frame period later the newest one, and then frames at the wire's rate,
// never the stall's.
TEST_F(DmxDaemonTest, StalledDaemonGetsTheNewestFrameAndNoneOfTheStall) {
  OlaFrames frames(daemon->port(), 1);
  ASSERT_TRUE(frames.registered());
  startSender();
  ASSERT_TRUE(becomes({DmxLinkState::connected, {}}, 5000ms));

  // Each frame carries its step in its first two slots.
  std::atomic<int> step{0};
  std::jthread fade([&](const std::stop_token& stop) {
    host::DmxOutput::Frame frame{};
    while (!stop.stop_requested()) {
      const int now = ++step;
      frame[0] = static_cast<std::uint8_t>(now % 256);
      frame[1] = static_cast<std::uint8_t>(now / 256);
      sender->post(frame);
      std::this_thread::sleep_for(5ms);
    }
  });
  std::this_thread::sleep_for(500ms);
  daemon->pause();
  const int stalledAt = step;
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(last(), (DmxSideState{DmxLinkState::notAnswering, {}}))
      << "the state during the stop is not \"not answering\"";
  const int resumedAt = step;
  static_cast<void>(frames.take());  // what came before the stop
  daemon->resume();
  const auto resumed = OlaFrames::Clock::now();
  std::this_thread::sleep_for(400ms);
  fade.request_stop();
  EXPECT_EQ(last(), (DmxSideState{DmxLinkState::connected, {}}));

  const std::vector<OlaFrames::Frame> after = frames.take();
  ASSERT_FALSE(after.empty()) << "no frame came after the stall";
  int stale = 0;
  int within100ms = 0;
  int burst = 0;
  for (const OlaFrames::Frame& frame : after) {
    const int carried = frame.levels.at(0) + 256 * frame.levels.at(1);
    if (carried < resumedAt) ++stale;
    if (frame.at - resumed < 100ms) ++within100ms;
    if (frame.at - after.front().at < host::DmxSender::framePeriod / 2) ++burst;
  }
  ::testing::Test::RecordProperty("frames_within_100ms", std::to_string(within100ms));
  // The one olad had not read when it stopped, from before the stall.
  EXPECT_LE(stale, 1) << stale << " frames of the stall came after it";
  // Written at most a frame period before the stop: that many steps of
  // the fade, and one more for the step being posted.
  const int stepsAPeriod = static_cast<int>(host::DmxSender::framePeriod / 5ms) + 1;
  EXPECT_GE(after.front().levels.at(0) + 256 * after.front().levels.at(1),
            stalledAt - stepsAPeriod - 1);
  // The newest a frame period after it, and the wire's rate from there.
  EXPECT_EQ(burst, 1) << burst << " frames came together on resume";
  EXPECT_LE(within100ms, 100ms / host::DmxSender::framePeriod + 1) << within100ms;
}

// The input asks olad about its universe every second: a stopped daemon is
// one that does not answer, told apart from a console that stopped sending.
TEST_F(DmxDaemonTest, StalledDaemonIsNotAnsweringOnTheInputToo) {
  std::vector<DmxLinkState> reach;
  const auto lastReach = [&] {
    const std::lock_guard lock(mutex);
    return reach.empty() ? std::nullopt : std::optional(reach.back());
  };
  const auto reaches = [&](DmxLinkState state, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (lastReach() != state && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(10ms);
    }
    return lastReach() == state;
  };
  host::DmxReceiver receiver(
      daemon->port(), 3,
      [&](DmxLinkState state) {
        const std::lock_guard lock(mutex);
        reach.push_back(state);
      },
      [](std::vector<host::DmxChange>, std::uint8_t) {},
      [](const std::string& problem) { ADD_FAILURE() << problem; });
  ASSERT_TRUE(reaches(DmxLinkState::connected, 5000ms));
  // Quiet for longer than a probe's wait, olad answering: still connected.
  std::this_thread::sleep_for(2500ms);
  EXPECT_EQ(lastReach(), DmxLinkState::connected);
  daemon->pause();
  EXPECT_TRUE(reaches(DmxLinkState::notAnswering, 2500ms));
  daemon->resume();
  EXPECT_TRUE(reaches(DmxLinkState::connected, 2500ms));
  const std::lock_guard lock(mutex);
  EXPECT_EQ(reach, (std::vector<DmxLinkState>{DmxLinkState::connected, DmxLinkState::notAnswering,
                                              DmxLinkState::connected}));
}

// olad restarted without its patch: the link says the universe has no
// output port, and is connected again once it is patched, each change told
// once.
TEST_F(DmxDaemonTest, RestartWithoutThePatchShowsTheUniverseUnpatchedUntilPatchedAgain) {
  host::Host host;
  host::DmxSettings settings;
  settings.port = daemon->port();
  settings.outUniverses = {1};
  std::vector<std::string> reports;
  host::DmxConnection connection(settings, [&](const std::string& r) { reports.push_back(r); });
  host::DmxLink link(host, connection, [](const std::string& p) { ADD_FAILURE() << p; });
  const auto state = [&] {
    return connection.outputState().value_or(DmxSideState{DmxLinkState::notRunning, {}});
  };
  const DmxSideState connected{DmxLinkState::connected, {}};
  const DmxSideState unpatched{DmxLinkState::noOutputPort, {1}};
  ASSERT_TRUE(QTest::qWaitFor([&] { return state() == connected; }, 5000));

  daemon->stop();
  daemon->forgetPatches();
  daemon->start();
  ASSERT_TRUE(daemon->running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return state() == unpatched; }, 5000))
      << connection.outputText();
  // Asked again every second, with the same answer: told once.
  QTest::qWait(2500);
  ASSERT_TRUE(daemon->patch(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return state() == connected; }, 5000))
      << connection.outputText();
  QTest::qWait(1500);

  const auto count = [&](const std::string& words) {
    int n = 0;
    for (const std::string& r : reports) n += r.starts_with("DMX out: universe 1, " + words + " (");
    return n;
  };
  EXPECT_EQ(count("no output port in olad"), 1);
  EXPECT_EQ(count("connected"), 2);
  // While olad was away the sender may have found it missing once.
  EXPECT_LE(count("olad is not running on port " + std::to_string(daemon->port())), 1);
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_NE(reports[i], reports[i - 1]);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    ::testing::Test::RecordProperty("report_" + std::to_string(i), reports[i]);
  }
}

}  // namespace
}  // namespace kelvo::testing
