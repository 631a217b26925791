/*
 * Runs each scenario file once to count its calls into the host, then once more per call with that
 * call failing. Every run goes through runChild, which returns a verdict and leaves the count or
 * the fault in a ProgressReader. sweepFile sorts the runs into passed, failed and not made, enters
 * them in the JUnit report and adds to the totals behind the closing line and the exit code.
 */
#include "host/scenario_runner/fault_sweep.h"

#include <unistd.h>

#include <chrono>
#include <iostream>

#include "host/scenario_runner/child_run.h"
#include "host/scenario_runner/fault_probe.h"
#include "host/scenario_runner/junit_report.h"
#include "host/scenario_runner/sweep_progress.h"

namespace kelvo::scenario {

namespace {

// notMade appears in a file's own line only and goes into no total.
struct Tally {
  int passed = 0;
  int failed = 0;
  int notMade = 0;
};

// "call 12 Stream.SetChannel: expected ..., got ...", at the line that made it.
Verdict positionVerdict(std::size_t k, const ProgressReader& progress, const Verdict& run) {
  std::string where = "call " + std::to_string(k);
  // Stands when the run reported no fault; otherwise the line that made the failing call replaces
  // it.
  int line = run.line;
  if (const auto& fault = progress.fault()) {
    where += " " + fault->call;
    if (fault->line == FaultProbe::loading) where += " (while the host loads the plug-in)";
    if (fault->line == FaultProbe::shuttingDown) where += " (while the host shuts down)";
    line = fault->line > 0 ? fault->line : 0;
  }
  return Verdict::fail(line, where + ": " + run.message);
}

// The position's name in the JUnit report: "call 12 Stream.SetChannel".
std::string positionName(std::size_t k, const ProgressReader& progress) {
  std::string name = "call " + std::to_string(k);
  if (const auto& fault = progress.fault()) name += " " + fault->call;
  return name;
}

using Clock = std::chrono::steady_clock;

struct Sweep {
  const Options& options;
  Tally total;
  JUnitReport junit;
  SweepProgress progress{std::cerr, ::isatty(STDERR_FILENO) == 1};
};

// The counting run's verdict when the file is to be swept no further: it
// failed, counted nothing, or counted more calls than the limit.
std::optional<Verdict> unswept(const Verdict& recorded, const ProgressReader& counting,
                               std::size_t limit) {
  // Comes first because a failed counting run reports no count, and its own verdict says more. A
  // count of 0 is still a count: the file is then swept with no further runs.
  if (!recorded.passed) return recorded;
  if (!counting.calls()) return Verdict::fail(0, "expected the count of calls, got none");
  if (*counting.calls() > limit) {
    return Verdict::fail(0, "expected at most " + std::to_string(limit) +
                                " calls to sweep (--sweep-limit raises it), got " +
                                std::to_string(*counting.calls()) + ": too long to sweep");
  }
  return std::nullopt;
}

void sweepFile(const std::string& file, Sweep& sweep) {
  const Options& options = sweep.options;
  Tally& total = sweep.total;
  JUnitReport& junit = sweep.junit;
  junit.beginSuite(file);
  ProgressReader counting;
  const auto countStart = Clock::now();
  const Verdict recorded = runChild({file, 0}, options, &counting);
  if (const auto verdict = unswept(recorded, counting, options.sweepLimit)) {
    // A file that cannot be swept adds one failure to totals that otherwise count calls.
    ++total.failed;
    junit.add("counting run", file, *verdict, Clock::now() - countStart);
    std::cout << reportLine(file, *verdict) << std::endl;
    return;
  }
  Tally here;
  const std::size_t calls = *counting.calls();
  sweep.progress.begin(file, calls);
  // Starts at 1, since 0 asks for the counting run.
  for (std::size_t k = 1; k <= calls; ++k) {
    // Reports the run before this one, so the paths that continue need no call of their own. With
    // three calls, ran(1) and ran(2) come from here and ran(3) from after the loop.
    if (k > 1) sweep.progress.ran(k - 1);
    ProgressReader progress;
    const auto start = Clock::now();
    const Verdict run = runChild({file, k}, options, &progress);
    if (run.passed && !progress.fault()) {
      // The run made fewer calls than the first one (a timed part of the
      // scenario ticked less often): nothing was tested.
      ++here.notMade;
      junit.skip(positionName(k, progress), file, "not made in its run");
      continue;
    }
    const Verdict verdict = run.passed ? run : positionVerdict(k, progress, run);
    junit.add(positionName(k, progress), file, verdict, Clock::now() - start);
    if (run.passed) {
      ++here.passed;
      continue;
    }
    ++here.failed;
    // Ends the progress display before the line is printed, as both may share one terminal.
    sweep.progress.end();
    std::cout << reportLine(file, verdict) << std::endl;
  }
  sweep.progress.ran(calls);
  sweep.progress.end();
  std::cout << "SWEPT " << file << ": " << calls << " calls, " << here.passed << " passed, "
            << here.failed << " failed";
  if (here.notMade > 0) std::cout << ", " << here.notMade << " not made in their run";
  std::cout << std::endl;
  // Of 5 calls with 3 passed, 1 failed and 1 not made, the totals gain 3 and 1.
  total.passed += here.passed;
  total.failed += here.failed;
}

}  // namespace

int runFaultSweep(const std::vector<std::string>& files, const Options& options) {
  Sweep sweep{options, {}, {}};
  for (const std::string& file : files) sweepFile(file, sweep);
  std::cout << closingLine(sweep.total.passed, sweep.total.failed) << std::endl;
  return writeJUnitReport(sweep.junit, options.junit, sweep.total.failed == 0 ? 0 : 1);
}

}  // namespace kelvo::scenario
