#pragma once

// One scenario run in this process, as its own process does it: the file's
// text (read by the runner before the fork) parsed whole, then each
// statement in order against a fresh session, with progress on the channel
// to the runner (progress.h).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "host/scenario_runner/fault_probe.h"

#include "host/scenario_runner/progress.h"
#include "host/scenario_runner/runner.h"
#include "host/scenario_runner/verdict.h"

namespace kelvo::scenario {

// The application a run's windows live in: none when the caller has one,
// else one of its own on the offscreen platform, made in the process that
// runs (once its forks are done).
std::unique_ptr<QApplication> offscreenApplication();

// `text` is the text of `file`, whose folder the statements' files are
// relative to. With a fault sweep's probe, a statement that does not hold
// once the probe's call has failed is noted on standard error and the run
// goes on, and so does a host that refused the plug-in after that failure.
Verdict runScenario(const std::string& file, const std::string& text, const Options& options,
                    const ProgressWriter& progress, FaultProbe* probe = nullptr);

// runScenario with the progress channel the runner handed this process;
// answers the process's exit status (0 when the run passed). With
// `failingCall`, the run is one of a fault sweep's (child_run.h), judged by
// its probe once the host has gone.
int runScenarioHere(const std::string& file, const std::string& text, const Options& options,
                    std::optional<std::size_t> failingCall = std::nullopt);

}  // namespace kelvo::scenario
