#pragma once

// Two network namespaces of the test's own joined by a veth pair, each end
// with an address of a private /24 and no route beyond it: the only
// interfaces in either are its loopback and its end of the pair, so nothing
// sent in them reaches any other network. Made with `ip` (as root) and
// removed, with the pair, when the object ends.

#include <optional>
#include <string>

namespace kelvo::testing {

class NetworkNamespaces {
 public:
  // Why the pair cannot be made here, if it cannot.
  static std::optional<std::string> unavailable();

  // Fails the test when a step fails.
  NetworkNamespaces();
  ~NetworkNamespaces();
  NetworkNamespaces(const NetworkNamespaces&) = delete;
  NetworkNamespaces& operator=(const NetworkNamespaces&) = delete;

  // Each namespace's name and the address of its end of the pair.
  const std::string& first() const { return first_; }
  const std::string& second() const { return second_; }
  static constexpr const char* firstAddress = "10.231.7.1";
  static constexpr const char* secondAddress = "10.231.7.2";

  // The lines `ip -n NAME -o ARGUMENTS...` prints in the namespace.
  static std::string ip(const std::string& netns, const std::string& arguments);

 private:
  std::string first_;
  std::string second_;
};

}  // namespace kelvo::testing
