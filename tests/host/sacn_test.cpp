// Universes over sACN (E1.31) between two olads, each in a network namespace
// of the test's own joined by a veth pair: the built host sends universe 1
// to the first, and the second receives it from the wire as the host's
// output had it. Skipped where network namespaces cannot be made.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "tests/host/network_namespaces.h"
#include "tests/host/ola_daemon.h"
#include "tests/host/program_fixture.h"
#include "tests/support/temp_dir.h"

namespace kelvo::testing {
namespace {

constexpr const char* e131 = "ola-e131.conf";

// The E1.31 plugin on the namespace's end of the pair only: one port each
// way, no universe discovery, no host name in the source name.
std::string e131Settings(const char* address) {
  return std::string("enabled = true\nip = ") + address +
         "\ninput_ports = 1\noutput_ports = 1\ndraft_discovery = false\n"
         "prepend_hostname = false\nignore_preview = true\ndscp = 0\nrevision = 0.46\n";
}

class SacnTest : public ProgramTest {
 protected:
  void SetUp() override {
    if (const auto why = NetworkNamespaces::unavailable()) GTEST_SKIP() << *why;
    if (const auto why = OlaDaemon::unavailable()) GTEST_SKIP() << *why;
    if (!OlaDaemon::hasPlugin(e131)) GTEST_SKIP() << "the installed olad has no E1.31 plugin";
    namespaces.emplace();
    ASSERT_FALSE(HasFailure());
    sender.emplace(OlaDaemon::Setup{{{e131, e131Settings(NetworkNamespaces::firstAddress)}},
                                    namespaces->first()});
    receiver.emplace(OlaDaemon::Setup{{{e131, e131Settings(NetworkNamespaces::secondAddress)}},
                                      namespaces->second()});
    ASSERT_TRUE(sender->running() && receiver->running());
    ASSERT_TRUE(sender->patch(1, true));
    ASSERT_TRUE(receiver->patch(1, false));
  }
  void TearDown() override {
    // The daemons end before their namespaces do.
    receiver.reset();
    sender.reset();
    namespaces.reset();
  }

  std::optional<NetworkNamespaces> namespaces;
  std::optional<OlaDaemon> sender;
  std::optional<OlaDaemon> receiver;
  TempDir folder{"kelvo-sacn"};
};

TEST_F(SacnTest, SecondOladReceivesTheHostsUniverse) {
  // The namespaces reach nothing but each other.
  for (const std::string& netns : {namespaces->first(), namespaces->second()}) {
    EXPECT_EQ(NetworkNamespaces::ip(netns, "route show default"), "") << netns;
    const std::string links = NetworkNamespaces::ip(netns, "link show");
    EXPECT_EQ(std::count(links.begin(), links.end(), '\n'), 2) << links;
  }
  const std::string scenario = folder.file("sacn.scn");
  std::ofstream(scenario) << "host desk 1 10\nhost desk 5 123\nhost desk 300 7\n"
                             "host desk 512 255\nhost desk 513 99\n"
                             "expect host output 5 = 123\nexpect host output 512 = 255\n"
                             "wait 15000\n";
  std::vector<std::uint8_t> grid(512, 0);
  grid[0] = 10;
  grid[4] = 123;
  grid[299] = 7;
  grid[511] = 255;  // channel 513 is the second universe's, not sent here
  // The host runs in the first namespace, speaking to the olad there.
  start({"netns", "exec", QString::fromStdString(namespaces->first()), KELVO_HOST, "--headless",
         "--module", KELVO_MODULE, "--script", QString::fromStdString(scenario), "--dmx-out", "1",
         "--ola-port", QString::number(sender->port())},
        "ip");
  std::vector<std::uint8_t> received;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (received != grid && process.state() == QProcess::Running &&
         std::chrono::steady_clock::now() < end) {
    process.waitForFinished(50);
    received = receiver->fetch(1);
  }
  process.terminate();
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(received, grid) << "host: " << process.readAllStandardOutput().toStdString()
                            << process.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kelvo::testing
