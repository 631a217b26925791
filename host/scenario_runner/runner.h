#pragma once

// The scenario runner behind `kelvo-host --headless --script FILE...`.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/rig/rig.h"

namespace kelvo::host {
class Host;
}

namespace kelvo::scenario {

struct Options {
  // A scenario still running after this long is stopped and fails.
  std::chrono::seconds timeout{60};
  // The plug-in modules each scenario's host loads, by path; none: the
  // program's own KelvoTest.so (host::defaultModulePath). Statements
  // address the first plug-in loaded.
  std::vector<std::string> modules;
  // Each scenario's process writes every call across the plug-in boundary
  // to standard error.
  bool trace = false;
  // The rig file each scenario's host starts from; none: the embedded rig.
  std::optional<std::string> rig;
  // The rig RDM discovery made before the scenarios started (--rig-rdm),
  // which each scenario's host starts from instead.
  std::optional<host::Rig> discoveredRig;
  // The guided tour's additions: the host's main window shown over the
  // scenario's host, boxes printed as they come ("box: TITLE: TEXT"), and
  // the folder `picture` statements save into.
  bool mainWindow = false;
  bool printBoxes = false;
  std::optional<std::string> pictures;
  // The JUnit XML report of the run (junit_report.h) goes to this file;
  // none: no report.
  std::optional<std::string> junit;
  // A fault sweep sweeps no file whose first run counts more calls.
  std::size_t sweepLimit = 20000;
  // What the program attaches to each scenario's fresh host (its real DMX),
  // kept until just before that host ends; none: nothing.
  std::function<std::shared_ptr<void>(host::Host&)> attach;
};

// Runs each file in a process of its own, against a fresh host with the
// plug-in created and its module information read, and prints one line per
// file on standard output ("PASS FILE" or "FAIL FILE:LINE: expected ...,
// got ..."), then "N passed, N failed", and the JUnit report when asked
// for. Answers the exit status: 0 when none failed, else 1; 2 when the
// report cannot be written.
//
// Each file's process is a fork of the caller, which makes its own
// application on the offscreen platform. The caller must have made no
// application object and started no thread (isolation.h): the program calls
// this before its toolkit starts.
int runFiles(const std::vector<std::string>& files, const Options& options);

}  // namespace kelvo::scenario
