/*
 * Builds two joined network namespaces for a test and takes them down again, one run of the `ip`
 * program per step. The steps go through runIp, which records a failing command as a test failure
 * and lets the caller carry on. Both names are fixed from the process id in the constructor, and
 * the destructor deletes by those same names.
 */
#include "tests/host/network_namespaces.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kelvo::testing {

namespace {

// Runs `ip` with the arguments; answers what it printed, or fails the test.
std::string runIp(const QStringList& arguments) {
  QProcess ip;
  ip.start("ip", arguments);
  const bool ended = ip.waitForFinished(5000);
  // Not an ASSERT_, which can only return from a void function; after a failure the caller still
  // gets whatever was printed.
  EXPECT_TRUE(ended && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0)
      << "ip " << arguments.join(' ').toStdString() << ": "
      << ip.readAllStandardError().toStdString();
  return ip.readAllStandardOutput().toStdString();
}

}  // namespace

std::optional<std::string> NetworkNamespaces::unavailable() {
  if (::geteuid() != 0) return "network namespaces are made as root only (ip netns add)";
  if (QStandardPaths::findExecutable("ip").isEmpty()) return "there is no ip (package iproute2)";
  return std::nullopt;
}

NetworkNamespaces::NetworkNamespaces()
    : first_("kelvo-a-" + std::to_string(::getpid())),
      second_("kelvo-b-" + std::to_string(::getpid())) {
  const QString a = QString::fromStdString(first_);
  const QString b = QString::fromStdString(second_);
  // Interface names have at most 15 characters.
  const QString endA = "kva" + QString::number(::getpid());
  const QString endB = "kvb" + QString::number(::getpid());
  runIp({"netns", "add", a});
  runIp({"netns", "add", b});
  // Each end is created directly inside its namespace, so both namespaces have to exist by now.
  runIp({"link", "add", endA, "netns", a, "type", "veth", "peer", "name", endB, "netns", b});
  for (const auto& [netns, end, address] :
       {std::tuple{a, endA, QString(firstAddress)}, std::tuple{b, endB, QString(secondAddress)}}) {
    // The /24 puts both addresses in one subnet, so the two ends reach each other without an added
    // route.
    runIp({"-n", netns, "addr", "add", address + "/24", "dev", end});
    runIp({"-n", netns, "link", "set", "lo", "up"});
    runIp({"-n", netns, "link", "set", end, "up"});
  }
}

NetworkNamespaces::~NetworkNamespaces() {
  // Removing a namespace removes its end of the pair, and so the pair.
  runIp({"netns", "delete", QString::fromStdString(first_)});
  runIp({"netns", "delete", QString::fromStdString(second_)});
}

std::string NetworkNamespaces::ip(const std::string& netns, const std::string& arguments) {
  // Splits at each single space, so one argument cannot itself contain a space.
  return runIp(QStringList{"-n", QString::fromStdString(netns), "-o"} +
               QString::fromStdString(arguments).split(' '));
}

}  // namespace kelvo::testing
