/*
 * Reads the scenario file in the runner, so an unreadable one fails without a process being
 * started, and passes the text on to the run.
 */
#include "host/scenario_runner/child_run.h"

#include "host/scenario_runner/isolation.h"
#include "host/scenario_runner/scenario_file.h"
#include "host/scenario_runner/scenario_run.h"

namespace kelvo::scenario {

Verdict runChild(const ChildRun& run, const Options& options, ProgressReader* progress) {
  std::string text;
  try {
    text = readScenarioFile(run.file);
  } catch (const com::Error& e) {
    return Verdict::fail(0, "expected a readable scenario file, got " + readProblem(run.file, e));
  }
  // The captured references stay valid because this call waits for the verdict.
  return runIsolated([&] { return runScenarioHere(run.file, text, options, run.failingCall); },
                     options.timeout, progress);
}

}  // namespace kelvo::scenario
