/*
 * Runs an olad process for a test and talks to it as an OLA client. The constructors end in
 * start(), which writes a settings file for each plugin the installed olad has, launches the
 * process and polls its RPC port until a connection succeeds. Queries share one connection made on
 * first use: each hands olad's client a single-use callback that fills a small result struct, then
 * runs the connection until the struct is done or 2 s pass. Streamed frames go through a second
 * client. stop() drops both before it ends the process, so a later start() on the same port begins
 * with fresh connections.
 */
#include "tests/host/ola_daemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "host/dmx/ola_session.h"

namespace kelvo::testing {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool isRoot() {
  return ::geteuid() == 0;
}

// olad with its arguments, as the unprivileged user when the test runs as
// root: setpriv becomes that user and then is olad itself, so the signals
// that stop the process reach the daemon, a kill included.
QStringList unprivileged(const QStringList& command) {
  if (!isRoot()) return command;
  // The "--" ends setpriv's own options, so that olad's "-c" and the rest reach olad.
  return QStringList{"setpriv",       "--reuid=olad", "--regid=olad",
                     "--init-groups", "--reset-env",  "--"} +
         command;
}

QStringList olad(const fs::path& config, std::uint16_t port) {
  // The full path is looked up in the test's environment, so the environment reset by setpriv has
  // no say in which olad runs.
  return {QStandardPaths::findExecutable("olad"),
          "-c",
          QString::fromStdString(config.string()),
          "--no-http",
          "--no-register-with-dns-sd",
          "--rpc-port",
          QString::number(port)};
}

}  // namespace

// Binds to port 0, for which the kernel picks a free port, and reads the choice back. The socket
// is closed before returning because olad has to bind the port itself. A failure gives 0, which
// start() refuses.
std::uint16_t freeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  std::uint16_t port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    // The address holds the port in network byte order: 9010 is 0x2332, which a little-endian
    // machine would read unconverted as 0x3223, or 12835.
    port = ntohs(address.sin_port);
  }
  ::close(s);
  return port;
}

namespace {

// A bare connect and close that sends nothing: it succeeds once something listens on the port. It
// looks at the loopback of the calling thread's namespace, so start() enters the daemon's
// namespace first.
bool answers(std::uint16_t port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return connected;
}

// Gives the folder and what it holds to the olad user.
void handToDaemon(const fs::path& folder) {
  // Without root olad runs as the user who made the folder, so nothing has to change hands.
  if (!isRoot()) return;
  const passwd* user = ::getpwnam("olad");
  ASSERT_NE(user, nullptr);
  ASSERT_EQ(::chown(folder.c_str(), user->pw_uid, user->pw_gid), 0);
  for (const auto& entry : fs::directory_iterator(folder)) {
    ASSERT_EQ(::chown(entry.path().c_str(), user->pw_uid, user->pw_gid), 0);
  }
}

// A file that cannot be opened reads as an empty string, so the caller's comparison is what
// reports it.
std::string text(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool hasEnabledLine(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // With position 0, rfind tests the start of the line alone: "enabled = true" matches, "#
    // enabled" does not.
    if (line.rfind("enabled", 0) == 0) return true;
  }
  return false;
}

std::set<std::string> configFiles(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("ola-") && name.ends_with(".conf")) names.insert(name);
  }
  return names;
}

// Asks with SIGTERM and waits 5 s, then kills and waits 2 s more. A process that has already ended
// returns at once, so stop() may run again from the destructor.
void stopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(2000);
  }
}

// The plugins' files of the installed olad: it writes one with its
// defaults for every plugin it has when it first starts. It runs in a
// network namespace of its own, so even the network plugins it starts
// reach nothing. A plugin's file is one with an "enabled" setting.
std::set<std::string> pluginFiles() {
  TempDir probe("kelvo-olad-probe");
  handToDaemon(probe.path());
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  // unshare comes before setpriv because making the namespace needs the rights that setpriv gives
  // up. The fixed port cannot clash with another olad, as this namespace has a loopback of its
  // own.
  const QStringList command = QStringList{"-n"} + unprivileged(olad(probe.path(), 9010));
  process.start("unshare", command);
  EXPECT_TRUE(process.waitForStarted());
  // Written while the plugins load: done when no file came for a while.
  const auto end = Clock::now() + std::chrono::seconds(10);
  // The quiet time counts only after a first file, so a slow start is not taken for the end. If
  // the last file is seen at 1.2 s, the loop ends soon after 1.7 s; if none comes, it runs to the
  // 10 s limit.
  std::size_t count = 0;
  auto changed = Clock::now();
  while (Clock::now() < end && process.state() == QProcess::Running) {
    const std::size_t now = configFiles(probe.path()).size();
    if (now != count) {
      count = now;
      changed = Clock::now();
    } else if (count > 0 && Clock::now() - changed > std::chrono::milliseconds(500)) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Stopped before the files are read, so that none is read half written.
  stopProcess(process);
  std::set<std::string> plugins;
  for (const std::string& name : configFiles(probe.path())) {
    if (hasEnabledLine(text(probe.path() / name))) plugins.insert(name);
  }
  return plugins;
}

}  // namespace

std::optional<std::string> OlaDaemon::unavailable() {
  if (QStandardPaths::findExecutable("olad").isEmpty()) {
    return "olad is not installed (Debian package ola)";
  }
  if (isRoot() && ::getpwnam("olad") == nullptr) return "there is no olad user to run olad as";
  // QProcess::execute gives a negative number when the command cannot be started, so a missing
  // unshare is caught here too.
  if (QProcess::execute("unshare", {"-n", "true"}) != 0) {
    return "no network namespace can be made (unshare -n), so olad's plugins cannot be learnt "
           "without a network";
  }
  return std::nullopt;
}

namespace {

// The Dummy plugin's settings: on, and the responders counted.
std::string dummySettings(const DummyResponders& responders) {
  std::string text = "enabled = true\n";
  text += "moving_light_count = " + std::to_string(responders.movingLights) + "\n";
  text += "dimmer_count = " + std::to_string(responders.dimmers) + "\n";
  text += "dimmer_subdevice_count = 2\n";
  text += "dummy_device_count = " + std::to_string(responders.dummies) + "\n";
  // Written out as 0 because a count left out would fall back to the plugin's own default.
  for (const char* other : {"ack_timer_count", "advanced_dimmer_count", "sensor_device_count",
                            "network_device_count"}) {
    text += std::string(other) + " = 0\n";
  }
  return text;
}

// Learnt once per test process.
const std::set<std::string>& installedPlugins() {
  // An empty result from a failed run is kept as well; each start() that asks for a plugin then
  // fails its first check.
  static const std::set<std::string> plugins = pluginFiles();
  return plugins;
}

}  // namespace

NamespaceScope::NamespaceScope(const std::string& netns) {
  if (netns.empty()) return;
  // setns moves the calling thread alone, hence thread-self: another thread may be in a different
  // namespace. The own namespace is opened before the move, as the way back for the destructor.
  own_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int target = ::open(("/run/netns/" + netns).c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_TRUE(own_ >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0)
      << "network namespace " << netns << " cannot be entered";
  if (target >= 0) ::close(target);
}

// Has to run on the thread that made the scope, since it is the calling thread that is moved back.
// For an empty name own_ is still -1 and nothing happens.
NamespaceScope::~NamespaceScope() {
  if (own_ < 0) return;
  EXPECT_EQ(::setns(own_, CLONE_NEWNET), 0);
  ::close(own_);
}

bool OlaDaemon::hasPlugin(const std::string& file) {
  return installedPlugins().contains(file);
}

OlaDaemon::OlaDaemon() : OlaDaemon(Setup{{{"ola-dummy.conf", "enabled = true\n"}}, {}}) {}

OlaDaemon::OlaDaemon(const DummyResponders& responders)
    : OlaDaemon(Setup{{{"ola-dummy.conf", dummySettings(responders)}}, {}}) {}

OlaDaemon::OlaDaemon(Setup setup) : setup_(std::move(setup)) {
  // The work is in a void function because gtest's ASSERT macros return from the function they are
  // in, which a constructor does not allow.
  start();
}

OlaDaemon::~OlaDaemon() {
  stop();
}

void OlaDaemon::start() {
  const std::set<std::string>& plugins = installedPlugins();
  for (const auto& [name, settings] : setup_.plugins) {
    // The files below are written by installed name, so a plugin that is not installed would
    // otherwise be left out without a word.
    ASSERT_TRUE(plugins.contains(name)) << "olad wrote no " << name << " for its plugin";
  }
  const auto settings = [this](const std::string& name) {
    const auto on = setup_.plugins.find(name);
    return on == setup_.plugins.end() ? std::string("enabled = false\n") : on->second;
  };
  // Each stream is a temporary that closes at the end of its statement, so the check below reads
  // the finished file.
  for (const std::string& name : plugins) std::ofstream(config_.path() / name) << settings(name);
  // Read back before the daemon starts: every plugin off but those asked for.
  for (const std::string& name : plugins) {
    ASSERT_EQ(text(config_.path() / name), settings(name)) << name;
  }
  handToDaemon(config_.path());
  // An ASSERT inside handToDaemon leaves just that function, so its failure is looked up here. A
  // fatal failure from earlier in the same test ends the start as well.
  if (::testing::Test::HasFatalFailure()) return;

  // Chosen at the first start and kept, so a restarted daemon is found where it was.
  if (port_ == 0) port_ = freeLoopbackPort();
  ASSERT_NE(port_, 0);
  daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  daemon_.setStandardOutputFile(QProcess::nullDevice());
  QStringList command = unprivileged(olad(config_.path(), port_));
  if (!setup_.netns.empty()) {
    // Entering the namespace needs root, so it goes in front of setpriv. Both commands replace
    // themselves with the next one, so the process ID stays that of olad for pause() and resume().
    command = QStringList{"ip", "netns", "exec", QString::fromStdString(setup_.netns)} + command;
  }
  daemon_.start(command.front(), command.mid(1));
  ASSERT_TRUE(daemon_.waitForStarted());
  const auto end = Clock::now() + std::chrono::seconds(10);
  const auto up = [this] {
    const NamespaceScope inside(setup_.netns);
    return answers(port_);
  };
  while (!up()) {
    ASSERT_EQ(daemon_.state(), QProcess::Running) << "olad ended at its start";
    ASSERT_LT(Clock::now(), end) << "olad does not answer on port " << port_;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Set last: each ASSERT above returns early and leaves it false.
  running_ = true;
}

// The kernel keeps a stopped process's sockets open, so clients meet silence and not a closed
// connection.
void OlaDaemon::pause() {
  ASSERT_EQ(::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP), 0);
  paused_ = true;
}

void OlaDaemon::resume() {
  ASSERT_EQ(::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT), 0);
  paused_ = false;
}

void OlaDaemon::forgetPatches() {
  ASSERT_FALSE(running_) << "olad keeps its patches while it runs";
  std::error_code error;
  // Removing a file that does not exist sets no error, so this also passes when nothing was ever
  // patched.
  fs::remove(config_.path() / "ola-port.conf", error);
  ASSERT_FALSE(error) << error.message();
}

void OlaDaemon::stop() {
  // A stopped process would end only when killed.
  if (paused_) resume();
  // A connection kept past this point would belong to the ended daemon, and client() and send()
  // would reuse it after a restart.
  streaming_.reset();
  client_.reset();
  stopProcess(daemon_);
  running_ = false;
}

namespace {

struct Fetched {
  void got(const ola::client::Result& result, const ola::client::DMXMetadata&,
           const ola::DmxBuffer& data) {
    if (result.Success()) {
      for (unsigned i = 0; i < data.Size(); ++i) levels.push_back(data.Get(i));
    }
    // Set on failure too, so the wait ends at once with no levels instead of running out its time.
    done = true;
  }
  std::vector<std::uint8_t> levels;
  bool done = false;
};

struct Named {
  void got(const ola::client::Result& result, const ola::client::OlaUniverse& universe) {
    // A universe without a name gives an empty string, a failed request leaves none.
    if (result.Success()) name = universe.Name();
    done = true;
  }
  std::optional<std::string> name;
  bool done = false;
};

struct Registered {
  void got(const ola::client::Result& result) {
    ok = result.Success();
    done = true;
  }
  bool ok = false;
  bool done = false;
};

}  // namespace

// One connection to the daemon that lives as long as the daemon does.
class OlaDaemon::Client {
 public:
  explicit Client(std::uint16_t port) : session_(port) {}

  ola::client::OlaClient& client() { return session_.client(); }
  // Runs the connection until `done` holds, 2 s at most.
  template <typename Done>
  void runUntil(const Done& done) {
    // Does not tell whether the time ran out: callers return what the result struct holds, and its
    // defaults (false, empty, none) stand for no answer.
    session_.runUntil(done, std::chrono::seconds(2), std::chrono::milliseconds(20));
  }

 private:
  host::OlaSession session_;
};

OlaDaemon::Client* OlaDaemon::client() {
  if (client_) return client_.get();
  // Needed just while the connection is made, as a socket stays in the namespace it was created
  // in.
  const NamespaceScope inside(setup_.netns);
  try {
    client_ = std::make_unique<Client>(port_);
  } catch (const host::OlaUnavailable& e) {
    // client_ stays null, so the caller returns its empty value and the next call tries again.
    ADD_FAILURE() << e.what();
  }
  return client_.get();
}

// The registration belongs to the shared connection and so lasts until stop(); after a restart the
// universe has to be held again.
bool OlaDaemon::hold(std::uint32_t universe) {
  Client* c = client();
  if (!c) return false;
  Registered registered;
  c->client().RegisterUniverse(universe, ola::client::REGISTER,
                               ola::NewSingleCallback(&registered, &Registered::got));
  c->runUntil([&] { return registered.done; });
  return registered.ok;
}

std::vector<std::uint8_t> OlaDaemon::fetch(std::uint32_t universe) {
  Client* c = client();
  if (!c) return {};
  Fetched fetched;
  c->client().FetchDMX(universe, ola::NewSingleCallback(&fetched, &Fetched::got));
  c->runUntil([&] { return fetched.done; });
  return fetched.levels;
}

std::optional<std::string> OlaDaemon::universeName(std::uint32_t universe) {
  Client* c = client();
  if (!c) return std::nullopt;
  Named named;
  c->client().FetchUniverseInfo(universe, ola::NewSingleCallback(&named, &Named::got));
  c->runUntil([&] { return named.done; });
  return named.name;
}

bool OlaDaemon::send(std::uint32_t universe, const std::vector<std::uint8_t>& levels) {
  if (!streaming_) {
    ola::client::StreamingClient::Options options;
    // Keeps the OLA library from launching an olad itself when none answers.
    options.auto_start = false;
    options.server_port = port_;
    auto client = std::make_unique<ola::client::StreamingClient>(options);
    const NamespaceScope inside(setup_.netns);
    if (!client->Setup()) return false;
    streaming_ = std::move(client);
  }
  // A DmxBuffer holds 512 slots; levels beyond that are dropped.
  const ola::DmxBuffer buffer(levels.data(), static_cast<unsigned>(levels.size()));
  if (streaming_->SendDmx(universe, buffer)) return true;
  // Dropped after a failed send, so the next call sets up a new connection.
  streaming_.reset();
  return false;
}

namespace {

struct Discovered {
  void got(const ola::client::Result& result, const ola::rdm::UIDSet& found) {
    if (result.Success()) {
      // A UID reads like "7a70:00000001", manufacturer then device in hex, the form rdmGet takes
      // back.
      for (auto it = found.Begin(); it != found.End(); ++it) uids.push_back(it->ToString());
    }
    done = true;
  }
  std::vector<std::string> uids;
  bool done = false;
};

struct Answered {
  void got(const ola::client::Result& result, const ola::client::RDMMetadata& metadata,
           const ola::rdm::RDMResponse* response) {
    // The client makes the response for the callback and leaves it there.
    const std::unique_ptr<const ola::rdm::RDMResponse> owned(response);
    // Both checks are needed: a responder's refusal (NACK) also completes with RDM_COMPLETED_OK.
    // An acknowledgement without data gives an empty string, not none.
    if (result.Success() && metadata.response_code == ola::rdm::RDM_COMPLETED_OK && response &&
        response->ResponseType() == ola::rdm::RDM_ACK) {
      data = std::string(reinterpret_cast<const char*>(response->ParamData()),
                         response->ParamDataSize());
    }
    done = true;
  }
  std::optional<std::string> data;
  bool done = false;
};

}  // namespace

bool OlaDaemon::patch(std::uint32_t universe, bool output) {
  Client* c = client();
  if (!c) return false;
  Registered patched;
  // olad counts devices from 1 and their ports from 0.
  c->client().Patch(1, 0, output ? ola::client::OUTPUT_PORT : ola::client::INPUT_PORT,
                    ola::client::PATCH, universe,
                    ola::NewSingleCallback(&patched, &Registered::got));
  c->runUntil([&] { return patched.done; });
  return patched.ok;
}

std::vector<std::string> OlaDaemon::discover(std::uint32_t universe) {
  Client* c = client();
  if (!c) return {};
  Discovered discovered;
  c->client().RunDiscovery(universe, ola::client::DISCOVERY_FULL,
                           ola::NewSingleCallback(&discovered, &Discovered::got));
  c->runUntil([&] { return discovered.done; });
  return discovered.uids;
}

std::optional<std::string> OlaDaemon::rdmGet(std::uint32_t universe, const std::string& uid,
                                             std::uint16_t pid) {
  Client* c = client();
  // Gives null for text that is not a UID, and then no request is sent.
  const std::unique_ptr<ola::rdm::UID> target(ola::rdm::UID::FromString(uid));
  if (!c || !target) return std::nullopt;
  Answered answered;
  c->client().RDMGet(universe, *target, ola::rdm::ROOT_RDM_DEVICE, pid, nullptr, 0,
                     ola::client::SendRDMArgs(ola::NewSingleCallback(&answered, &Answered::got)));
  c->runUntil([&] { return answered.done; });
  return answered.data;
}

}  // namespace kelvo::testing
