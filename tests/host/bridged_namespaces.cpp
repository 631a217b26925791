#include "tests/host/bridged_namespaces.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace kelvo::testing {

namespace {

// Runs `ip` with the arguments; whether it succeeded, else the test fails.
bool ip(const QStringList& arguments) {
  QProcess process;
  process.start("ip", arguments);
  const bool ended = process.waitForFinished(5000);
  const bool ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  EXPECT_TRUE(ok) << "ip " << arguments.join(' ').toStdString() << ": "
                  << process.readAllStandardError().toStdString();
  return ok;
}

// What `ip` printed with the arguments.
std::string run(const QStringList& arguments) {
  QProcess process;
  process.start("ip", arguments);
  EXPECT_TRUE(process.waitForFinished(5000));
  return process.readAllStandardOutput().toStdString();
}

}  // namespace

std::string BridgedNamespaces::address(int machine) {
  return "10.231.8." + std::to_string(machine + 1);
}

BridgedNamespaces::BridgedNamespaces(int count) {
  const std::string pid = std::to_string(::getpid());
  bridge_ = "kelvo-switch-" + pid;
  const QString bridge = QString::fromStdString(bridge_);
  if (!ip({"netns", "add", bridge})) return;
  made_.push_back(bridge_);
  // The switch floods multicast (sACN's) to every port: with no IGMP
  // querier on the segment, snooping could learn no group.
  if (!ip({"-n", bridge, "link", "add", "sw0", "type", "bridge", "mcast_snooping", "0"}) ||
      !ip({"-n", bridge, "link", "set", "sw0", "up"}) ||
      !ip({"-n", bridge, "link", "set", "lo", "up"})) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    const std::string name = "kelvo-m" + std::to_string(i) + "-" + pid;
    const QString machine = QString::fromStdString(name);
    // Interface names have at most 15 characters.
    const QString end = QString("km%1x%2").arg(i).arg(pid.c_str());
    const QString port = QString("kp%1x%2").arg(i).arg(pid.c_str());
    if (!ip({"netns", "add", machine})) return;
    made_.push_back(name);
    machines_.push_back(name);
    if (!ip({"link", "add", end, "netns", machine, "type", "veth", "peer", "name", port, "netns",
             bridge}) ||
        !ip({"-n", bridge, "link", "set", port, "master", "sw0"}) ||
        !ip({"-n", bridge, "link", "set", port, "up"}) ||
        !ip({"-n", machine, "addr", "add", QString::fromStdString(address(i)) + "/24", "dev",
             end}) ||
        !ip({"-n", machine, "link", "set", "lo", "up"}) ||
        !ip({"-n", machine, "link", "set", end, "up"})) {
      return;
    }
  }
}

BridgedNamespaces::~BridgedNamespaces() {
  // Removing a namespace removes what lives in it: a machine's end, and so
  // its pair; the bridge.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    ip({"netns", "delete", QString::fromStdString(*it)});
  }
}

std::vector<std::string> BridgedNamespaces::left(const std::vector<std::string>& names) {
  const std::string listed = run({"netns", "list"});
  std::vector<std::string> found;
  for (const std::string& name : names) {
    if (listed.find(name) != std::string::npos) found.push_back(name);
  }
  // The pairs were made inside the namespaces; none may have come out.
  const std::string pid = std::to_string(::getpid());
  QStringList links = QString::fromStdString(run({"-o", "link", "show"})).split('\n');
  for (const QString& link : links) {
    for (const char* kind : {"km", "kp"}) {
      const QString pattern = QString(": %1").arg(kind);
      if (link.contains(pattern) && link.contains(QString("x%1").arg(pid.c_str()))) {
        found.push_back(link.toStdString());
      }
    }
  }
  return found;
}

}  // namespace kelvo::testing
