#pragma once

// An olad of the test's own: run as the unprivileged olad user (olad refuses
// root) with a private configuration folder in which every plugin but Dummy
// (or those the test names, with their settings) is switched off before the
// daemon first starts, without its web server or DNS-SD, its RPC port on the
// loopback address, of the test's network namespace or of one the test
// made. Nothing it does leaves this machine. Which plugins the installed olad has is learnt from a
// run inside a network namespace of its own, where it can reach no network, writing its default
// files into a throwaway folder.
//
// fetch and send read and write universes through the daemon.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>

#include "tests/support/temp_dir.h"

namespace ola::client {
class StreamingClient;
}

namespace kelvo::testing {

// The RDM responders the Dummy plugin makes on its port: every kind the
// test does not count is left out.
struct DummyResponders {
  int movingLights = 0;
  int dimmers = 0;  // racks without a start address, each with sub-devices
  int dummies = 0;  // the plain dummy device
};
// A port of the loopback address that nothing listens on just now.
std::uint16_t freeLoopbackPort();

// The calling thread in the network namespace (of `ip netns`) while the
// scope lasts (none for an empty name): a socket made then stays in it, and
// so does a thread started then.
class NamespaceScope {
 public:
  explicit NamespaceScope(const std::string& netns);
  ~NamespaceScope();
  NamespaceScope(const NamespaceScope&) = delete;
  NamespaceScope& operator=(const NamespaceScope&) = delete;

 private:
  int own_ = -1;
};

class OlaDaemon {
 public:
  struct Setup {
    // The settings of each plugin that is on, by its file ("ola-e131.conf");
    // every other plugin is off.
    std::map<std::string, std::string> plugins;
    // The network namespace (of `ip netns`) olad runs in; empty: the
    // test's own. The daemon's clients connect from inside it.
    std::string netns;
  };

  // Why a daemon cannot be started on this machine, if it cannot.
  static std::optional<std::string> unavailable();
  // Whether the installed olad has the plugin of that file.
  static bool hasPlugin(const std::string& file);

  // Fails the test (and leaves running() false) when the daemon does not
  // come up. Without responders the Dummy plugin keeps its own defaults.
  OlaDaemon();
  explicit OlaDaemon(const DummyResponders& responders);
  explicit OlaDaemon(Setup setup);
  // Stops the daemon, also after a failed test.
  ~OlaDaemon();
  OlaDaemon(const OlaDaemon&) = delete;
  OlaDaemon& operator=(const OlaDaemon&) = delete;

  bool running() const { return running_; }
  // Stops the daemon, and starts it again on the same port, as a user does.
  void stop();
  void start();
  std::uint16_t port() const { return port_; }
  std::int64_t processId() const { return daemon_.processId(); }
  // Stops the running daemon's process where it is (SIGSTOP), as a busy
  // or swapping machine does, and lets it go on (SIGCONT).
  void pause();
  void resume();
  // Forgets, while the daemon is stopped, what it kept of its ports'
  // patches, so that it starts again with nothing patched.
  void forgetPatches();

  // Makes the universe exist while the daemon runs, as a patched port of a
  // real set-up does: olad drops streamed frames for a universe it does not
  // have.
  bool hold(std::uint32_t universe);
  // The universe's levels as olad has them (empty when it has none).
  std::vector<std::uint8_t> fetch(std::uint32_t universe);
  // The universe's name as olad has it (none when it has no such universe).
  std::optional<std::string> universeName(std::uint32_t universe);
  // Sends one frame into the universe, as a console would; the levels stay
  // as the universe's source until the daemon stops.
  bool send(std::uint32_t universe, const std::vector<std::uint8_t>& levels);

  // Patches the first output (or input) port of olad's first device to the
  // universe: with one plugin on, the Dummy plugin's port and so its
  // responders, or a network plugin's port.
  bool patch(std::uint32_t universe, bool output = true);
  // The UIDs olad discovers on the universe, in UID order.
  std::vector<std::string> discover(std::uint32_t universe);
  // A parameter's data as the responder's root device acknowledges it;
  // none for any other answer.
  std::optional<std::string> rdmGet(std::uint32_t universe, const std::string& uid,
                                    std::uint16_t pid);

 private:
  class Client;
  Client* client();

  Setup setup_;
  TempDir config_{"kelvo-olad"};
  QProcess daemon_;
  std::uint16_t port_ = 0;
  bool running_ = false;
  bool paused_ = false;
  std::unique_ptr<Client> client_;
  std::unique_ptr<ola::client::StreamingClient> streaming_;
};

}  // namespace kelvo::testing
