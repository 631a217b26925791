/*
 * Reads a scenario's text under a size limit, and shortens a read error for a report that already
 * names the file.
 */
#include "host/scenario_runner/scenario_file.h"

#include <string_view>

#include "platform/com/regular_file.h"

namespace kelvo::scenario {

std::string readScenarioFile(const std::string& file) {
  return com::readRegularFile(file, maxScenarioFileBytes, "a scenario");
}

std::string readProblem(const std::string& file, const com::Error& error) {
  std::string_view problem = error.description();
  // The order counts, as each lead is tried once: for file "a", "a: is x" becomes "x".
  for (const std::string_view lead :
       {std::string_view(file), std::string_view(": "), std::string_view("cannot be read: "),
        std::string_view("is ")}) {
    if (problem.starts_with(lead)) problem.remove_prefix(lead.size());
  }
  return std::string(problem);
}

}  // namespace kelvo::scenario
