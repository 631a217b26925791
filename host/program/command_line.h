#pragma once

// kelvo-host's command line (host/README.md describes every option).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "host/dmx/rdm_parameters.h"
#include "host/dmx/settings.h"

namespace kelvo::host {

// --rdm-set UNIVERSE UID PARAMETER VALUE
struct RdmSetRequest {
  std::uint32_t universe = 0;
  std::string uid;
  RdmSetting setting = RdmSetting::startAddress;
  std::string value;  // as typed
};

struct CommandLine {
  std::vector<std::string> modules;     // --module, in order
  std::optional<std::string> registry;  // --registry
  std::optional<std::string> registerPath;
  std::optional<std::string> unregisterPath;
  std::optional<std::string> rig;
  std::optional<std::string> show;      // --show FILE: a show file opened at start
  std::vector<std::string> scripts;     // --script FILE...
  std::vector<std::string> faultSweep;  // --fault-sweep FILE...
  std::optional<std::string> validate;  // --validate MODULE
  int strictness = 5;                   // --strictness 1..10
  std::optional<std::uint32_t> seed;    // --seed N
  std::optional<std::string> junit;     // --junit FILE
  int timeoutSeconds = 60;              // --timeout, per scenario or check
  std::size_t sweepLimit = 20000;       // --sweep-limit, calls per swept file
  bool headless = false;
  bool info = false;
  bool trace = false;
  bool tour = false;                       // --tour
  std::optional<std::string> screenshots;  // --screenshots DIR
  std::optional<std::string> record;       // --record FILE
  // --dmx-out, --dmx-in, --dmx-priority, --dmx-name, --ola-port (builds
  // with libola only)
  DmxSettings dmx;
  std::optional<std::uint32_t> rigRdm;   // --rig-rdm UNIVERSE (builds with libola only)
  std::optional<std::uint32_t> rdmList;  // --rdm UNIVERSE (builds with libola only)
  std::optional<RdmSetRequest> rdmSet;   // --rdm-set (builds with libola only)
};

// Whether this build has real DMX through libola (the options above that need it).
inline constexpr bool hasDmx = KELVO_HAVE_OLA;

// Parses the arguments (the program's name first); `raw`, the arguments as
// the system gave them, gives the paths their bytes (a name that is not
// UTF-8 among them). Fails with std::invalid_argument that says what is
// wrong; --help and --version print and exit as usual.
CommandLine parseCommandLine(const QStringList& arguments, std::vector<std::string> raw = {});

// Whether the run shows no window: --headless, and the runs that only
// inspect, register, replay scenarios or print the usage or the version. Read from the raw
// arguments, before the application object (and its platform) exists.
bool runsOffscreen(int argc, char** argv);

// Whether a run that shows windows can: a platform named in QT_QPA_PLATFORM
// (the user's choice, trusted), or a display in DISPLAY or WAYLAND_DISPLAY.
bool displayAvailable();

// The arguments as read before any application object (and its platform)
// exists, so that a run that replays scenarios can make none, and a bad
// command line (any short option but -h and -v among them) is refused
// whether or not there is a display. Qt's own options (-platform, -style,
// ...) are left to the application object. Neither a line nor an error for
// the usage and the version, which print through it.
struct EarlyCommandLine {
  std::optional<CommandLine> line;
  std::optional<std::string> error;  // what parseCommandLine refused
};
EarlyCommandLine readCommandLineEarly(int argc, char** argv);

}  // namespace kelvo::host
