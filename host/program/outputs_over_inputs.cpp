/*
 * Collects the paths a run reads and the paths it writes into two lists, each path paired with its
 * option, and compares each output with each input. The first match throws with both options
 * named, so further clashes go unreported.
 */
#include "host/program/outputs_over_inputs.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/com/same_file.h"

namespace kelvo::host {

namespace {

struct Named {
  const char* option;
  std::string path;
};

// An option that was not given adds no entry, so it takes no part in the comparison.
void add(std::vector<Named>& to, const char* option, const std::optional<std::string>& path) {
  if (path) to.push_back({option, *path});
}

// Works on the text alone, so the file need not exist: in /work, "a/../out.xml" becomes
// "/work/out.xml". If the absolute path cannot be formed, the path as given is normalised instead.
std::filesystem::path spelled(const std::string& path) {
  std::error_code unreadable;
  const std::filesystem::path absolute = std::filesystem::absolute(path, unreadable);
  return (unreadable ? std::filesystem::path(path) : absolute).lexically_normal();
}

// The spelling comparison still holds for an output that has not been made yet.
bool sameName(const std::string& a, const std::string& b) {
  return com::sameFile(a, b) || spelled(a) == spelled(b);
}

}  // namespace

void refuseOutputsOverInputs(const CommandLine& line) {
  std::vector<Named> inputs;
  for (const std::string& m : line.modules) inputs.push_back({"--module", m});
  for (const std::string& s : line.scripts) inputs.push_back({"--script", s});
  for (const std::string& s : line.faultSweep) inputs.push_back({"--fault-sweep", s});
  add(inputs, "--registry", line.registry);
  add(inputs, "--register", line.registerPath);
  add(inputs, "--unregister", line.unregisterPath);
  add(inputs, "--rig", line.rig);
  add(inputs, "--validate", line.validate);
  std::vector<Named> outputs;
  add(outputs, "--junit", line.junit);
  add(outputs, "--record", line.record);
  add(outputs, "--screenshots", line.screenshots);
  for (const Named& out : outputs) {
    for (const Named& in : inputs) {
      if (sameName(out.path, in.path)) {
        throw std::invalid_argument(std::string(out.option) + " " + out.path + " is the run's " +
                                    in.option + " " + in.path +
                                    ": a run never writes over what it reads");
      }
    }
  }
}

}  // namespace kelvo::host
