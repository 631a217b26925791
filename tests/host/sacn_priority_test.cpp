// Several machines on one lighting network, each a network namespace on a
// bridge of its own with an olad whose only plugin is E1.31 on the
// machine's address: two hosts send universe 1 at priorities 100 and 150,
// two olads receive it, and a host (in this process) takes it as its
// console input. The receivers follow the higher priority, and fall back
// to the other once that host stops. Skipped where the namespaces cannot
// be made; nothing is left behind.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QProcess>
#include <QTest>

#include "host/dmx/control.h"
#include "host/host.h"
#include "host/window/dmx_panel.h"
#include "tests/host/bridged_namespaces.h"
#include "tests/host/network_namespaces.h"
#include "tests/host/ola_daemon.h"
#include "tests/support/temp_dir.h"

namespace kelvo::testing {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* e131Plugin = "ola-e131.conf";
constexpr int machineCount = 5;
// The machines: the two senders, the two receiving olads, the receiving host.
constexpr int low = 0;
constexpr int high = 1;
constexpr int receivers[] = {2, 3};
constexpr int console = 4;

// The E1.31 plugin on the machine's address only: one port each way, no
// universe discovery, no host name in the source name.
std::string e131OnMachine(const std::string& address) {
  return "enabled = true\nip = " + address +
         "\ninput_ports = 1\noutput_ports = 1\ndraft_discovery = false\n"
         "prepend_hostname = false\nignore_preview = true\ndscp = 0\nrevision = 0.46\n";
}

class SacnPriorityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = NetworkNamespaces::unavailable()) GTEST_SKIP() << *why;
    if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
    if (!OlaDaemon::hasPlugin(e131Plugin)) GTEST_SKIP() << "the installed olad has no E1.31 plugin";
    network.emplace(machineCount);
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < machineCount; ++i) {
      daemons.push_back(std::make_unique<OlaDaemon>(OlaDaemon::Setup{
          {{e131Plugin, e131OnMachine(BridgedNamespaces::address(i))}}, network->machines()[i]}));
      ASSERT_TRUE(daemons.back()->running()) << network->machines()[i];
      const bool sends = i == low || i == high;
      ASSERT_TRUE(daemons.back()->patch(1, sends)) << network->machines()[i];
    }
  }
  void TearDown() override { cleanUp(); }

  // Everything ends: the hosts, then the daemons, then the namespaces.
  void cleanUp() {
    for (QProcess& host : hosts) {
      if (host.state() == QProcess::NotRunning) continue;
      host.terminate();
      if (!host.waitForFinished(10000)) host.kill();
      host.waitForFinished(5000);
    }
    panel.reset();
    control.reset();
    daemons.clear();
    network.reset();
  }

  // A host on the machine sending its desk's levels of channels 1 and 2.
  void startHost(int machine, int priority, int first, int second) {
    const std::string scenario = folder.file("levels" + std::to_string(machine) + ".scn");
    std::ofstream(scenario) << "host desk 1 " << first << "\nhost desk 2 " << second
                            << "\nwait 60000\n";
    QProcess& host = hosts[machine == low ? 0 : 1];
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.setStandardOutputFile(QProcess::nullDevice());
    host.start(
        "ip", {"netns", "exec", QString::fromStdString(network->machines()[machine]), KELVO_HOST,
               "--headless", "--module", KELVO_MODULE, "--script", QString::fromStdString(scenario),
               "--dmx-out", "1", "--dmx-priority", QString::number(priority), "--ola-port",
               QString::number(daemons[machine]->port())});
    ASSERT_TRUE(host.waitForStarted());
  }

  // Whether every receiving olad holds these levels of channels 1 and 2.
  bool receiversHold(int first, int second) {
    for (const int r : receivers) {
      const std::vector<std::uint8_t> levels = daemons[r]->fetch(1);
      if (levels.size() < 2 || levels[0] != first || levels[1] != second) return false;
    }
    return true;
  }
  QString consoleText() { return panel->framesIn().text(); }

  std::optional<BridgedNamespaces> network;
  std::vector<std::unique_ptr<OlaDaemon>> daemons;
  QProcess hosts[2];
  std::optional<host::Host> receivingHost;
  std::unique_ptr<host::DmxControl> control;
  std::unique_ptr<host::window::DmxPanel> panel;
  TempDir folder{"kelvo-sacn-priority"};
};

TEST_F(SacnPriorityTest, ReceiversFollowTheHigherPriorityAndFallBackWhenItStops) {
  // Every machine reaches nothing but the switch.
  for (const std::string& machine : network->machines()) {
    EXPECT_EQ(NetworkNamespaces::ip(machine, "route show default"), "") << machine;
    const std::string links = NetworkNamespaces::ip(machine, "link show");
    EXPECT_EQ(std::count(links.begin(), links.end(), '\n'), 2) << links;
  }
  startHost(low, 100, 200, 10);
  startHost(high, 150, 50, 150);
  receivingHost.emplace();
  std::vector<std::string> reports;
  control = std::make_unique<host::DmxControl>(*receivingHost,
                                               [&](const std::string& r) { reports.push_back(r); });
  {
    // The input's thread starts inside the machine and stays there.
    const NamespaceScope inside(network->machines()[console]);
    control->link({{}, 1, daemons[console]->port()});
  }
  panel = std::make_unique<host::window::DmxPanel>(*control);

  // The higher priority's levels, not the highest of each slot.
  ASSERT_TRUE(QTest::qWaitFor([&] { return receiversHold(50, 150); }, 15000))
      << "the receivers never held the priority 150 host's levels";
  ASSERT_TRUE(QTest::qWaitFor([&] { return consoleText().startsWith("priority 150, "); }, 5000))
      << consoleText().toStdString();
  EXPECT_EQ(receivingHost->state().output.desk(2), 150);

  hosts[1].terminate();
  ASSERT_TRUE(hosts[1].waitForFinished(10000));
  const SteadyClock::time_point stopped = SteadyClock::now();
  ASSERT_TRUE(QTest::qWaitFor([&] { return receiversHold(200, 10); }, 10000))
      << "the receivers never fell back to the priority 100 host";
  const double fellBack = std::chrono::duration<double>(SteadyClock::now() - stopped).count();
  ::testing::Test::RecordProperty("fall_back_s", std::to_string(fellBack));
  // olad drops a source sACN's source-loss time (2.5 s) after its last
  // frame, by its own clock; measured here from the host's stop, the bound
  // allows on top of it the other host's next frame, which a host whose
  // desk holds sends once a second.
  EXPECT_LT(fellBack, 2.5 + 1.0 + 0.25) << fellBack << " s";
  ASSERT_TRUE(QTest::qWaitFor([&] { return consoleText().startsWith("priority 100, "); }, 5000))
      << consoleText().toStdString();
  EXPECT_EQ(receivingHost->state().output.desk(1), 200);

  // Nothing is left behind: no host, no olad, no namespace, no pair.
  const std::vector<std::string> names = network->made();
  std::vector<std::int64_t> olads;
  for (const auto& daemon : daemons) olads.push_back(daemon->processId());
  cleanUp();
  for (QProcess& host : hosts) EXPECT_EQ(host.state(), QProcess::NotRunning);
  for (const std::int64_t pid : olads) {
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "olad " << pid << " still runs";
  }
  EXPECT_EQ(BridgedNamespaces::left(names), std::vector<std::string>{});
}

}  // namespace
}  // namespace kelvo::testing
