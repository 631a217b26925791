#pragma once

// The guided tour behind `kelvo-host --tour`: the scenario tour.scn (built
// into the program) run in this process against a host with the main
// window shown, boxes printed as they come.

#include <optional>
#include <string>
#include <vector>

namespace kelvo::host {

// What the command line gives the tour.
struct TourOptions {
  // The modules named (--module); the first is walked, none means the
  // default module.
  std::vector<std::string> modules;
  std::optional<std::string> rig;          // --rig FILE
  std::optional<std::string> screenshots;  // --screenshots DIR
};

// Answers the exit status: 0 when every step held.
int runTour(const TourOptions& line);

}  // namespace kelvo::host
