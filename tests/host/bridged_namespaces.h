#pragma once

// Network namespaces of the test's own, as machines on one switch: each
// holds its loopback and one end of a veth pair, with an address of a
// private /24 and no route beyond it; the other ends are ports of a bridge
// that lives in a namespace of its own. Nothing sent in them reaches any
// other network. Made with `ip` (as root, see NetworkNamespaces) and removed,
// with the pairs and the bridge, when the object ends, whatever was made of
// them by then.

#include <string>
#include <vector>

namespace kelvo::testing {

class BridgedNamespaces {
 public:
  // Fails the test when a step fails.
  explicit BridgedNamespaces(int count);
  ~BridgedNamespaces();
  BridgedNamespaces(const BridgedNamespaces&) = delete;
  BridgedNamespaces& operator=(const BridgedNamespaces&) = delete;

  // The machines' namespaces and the address of each one's end.
  const std::vector<std::string>& machines() const { return machines_; }
  static std::string address(int machine);
  // Every namespace made, the bridge's first.
  const std::vector<std::string>& made() const { return made_; }
  // Those of the names that are still namespaces (of `ip netns`), and the
  // interfaces of this machine's own namespace of this process's pairs.
  static std::vector<std::string> left(const std::vector<std::string>& names);

 private:
  std::string bridge_;
  std::vector<std::string> machines_;
  // Those made so far, removed in the reverse order.
  std::vector<std::string> made_;
};

}  // namespace kelvo::testing
