/*
 * Counts the calls the module makes into the host during one clean run, then repeats the run once
 * per call with that call failing. Each run is a process of its own, driven through the same table
 * of steps, with a FaultProbe that orders the failure and judges the result. The child's outcome
 * comes back from runInProcess, while the count and the place of the fault come through a
 * ProgressReader. A clean run that fails ends the check, since its count would be no basis for the
 * others.
 */
#include "host/validator/fault_sweep_check.h"

#include <iostream>
#include <vector>

#include "host/scenario_runner/fault_probe.h"
#include "host/validator/check_process.h"
#include "host/validator/hosted_module.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

// A plain function pointer, so the lambdas in the table can capture nothing; what a step needs
// comes from the driver.
struct Step {
  const char* name;
  void (*run)(host::PluginDriver& plugin);
};

void messages(host::PluginDriver& plugin) {
  // The codes go in rising order with fixed arguments, so that the runs put the same messages to
  // the module and a call's number can mean the same call in each.
  for (std::int32_t code = 0; code < 64; ++code) {
    if (plugin.subscribed(code)) plugin.messageHandle(code, 1, 2);
  }
}

// What the host does with the module, in order; the probe's line numbers
// count these from 1.
const std::vector<Step> steps{
    {"Init", [](host::PluginDriver& p) { p.init(); }},
    {"Enable", [](host::PluginDriver& p) { p.enable(); }},
    {"loadWindow",
     [](host::PluginDriver& p) {
       // Without a tool the step does nothing but keeps its place, so the numbers of later steps
       // do not shift.
       if (p.hasTool()) p.loadWindow();
     }},
    {"showWindow",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.showWindow();
     }},
    {"every subscribed message", messages},
    {"ViewMode",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.viewMode(1);
     }},
    {"AskToSaveProjectData",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.askToSaveProjectData();
     }},
    {"SaveProjectData",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.saveProjectData();
     }},
    {"ClearProjectData",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.clearProjectData();
     }},
    {"LoadProjectData",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.loadProjectData();
     }},
    {"hideWindow",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.hideWindow();
     }},
    {"ModuleInfo", [](host::PluginDriver& p) { p.readModuleInfo(); }},
    {"unloadWindow",
     [](host::PluginDriver& p) {
       if (p.hasTool()) p.unloadWindow();
     }},
    {"Disable", [](host::PluginDriver& p) { p.disable(); }},
    {"Term", [](host::PluginDriver& p) { p.term(); }},
};

std::string phase(int line) {
  if (line == scenario::FaultProbe::loading) return "while the host loads the module";
  if (line == scenario::FaultProbe::shuttingDown) return "while the host lets go of it";
  if (line > 0 && static_cast<std::size_t>(line) <= steps.size()) {
    return std::string("in ") + steps[static_cast<std::size_t>(line) - 1].name;
  }
  return "at step " + std::to_string(line);
}

// One run: with `failing` 0 it counts the module's calls into the host,
// else exactly that call fails. Throws CheckFailure when the run did not
// hold.
void sweepRun(const CheckContext& context, std::size_t failing) {
  const scenario::ProgressWriter progress = scenario::ProgressWriter::child();
  // Made before the HostedModule and so destroyed after it: the host's callbacks hold the probe by
  // reference and may still use it while the host shuts down.
  scenario::FaultProbe probe(failing, progress);
  const auto app = offscreenApplication();
  scenario::Verdict verdict = scenario::Verdict::pass();
  try {
    context.step("loading the module");
    HostedModule hosted(context.module(), {[&](host::Host& host) { probe.attach(host); },
                                           [&](const forms::Box& box) { probe.box(box); }});
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const int line = static_cast<int>(i + 1);
      probe.atLine(line);
      context.step(steps[i].name);
      try {
        steps[i].run(hosted.plugin());
      } catch (const com::Error& e) {
        // Once the fault has struck, an error from a step is an allowed way for it to surface. The
        // loop goes on in either case, so the later steps show whether the module still answers.
        if (!probe.faulted()) {
          verdict = scenario::Verdict::fail(
              line, std::string(steps[i].name) + " failed with no fault: " + e.description());
        } else {
          std::cerr << "sweep: " << steps[i].name << " failed: " << e.description() << "\n";
        }
      }
    }
    // Set while the host still lives: its destructor runs at the end of this block, and calls made
    // there belong to the shutdown, not to Term.
    probe.atLine(scenario::FaultProbe::shuttingDown);
    context.step("the host lets go of the module");
  } catch (const com::Error& e) {
    // The host refused the module; the probe knows whether that was the fault.
    if (!probe.faulted()) {
      verdict = scenario::Verdict::fail(
          0, std::string("the host refused the module: ") + e.description());
    }
  }
  // Judged after the host is gone, so that what happened during its shutdown counts too.
  const scenario::Verdict judged = probe.judge(verdict);
  if (!judged.passed) fail(phase(judged.line) + ": " + judged.message);
}

}  // namespace

void checkFaultSweep(const CheckContext& context) {
  // The runs note their steps on a board of their own.
  StepBoard board;
  // The children note their steps on the board that runInProcess is given, while the outer context
  // keeps the step of the sweep itself.
  const CheckContext runs(context.module(), context.seed(), context.limit(), board);
  scenario::ProgressReader counting;
  context.step("the run that counts the calls");
  const Outcome first = runInProcess([&] { sweepRun(runs, 0); }, context.limit(), board, &counting);
  expect(first.passed, "the run without a fault failed: " + first.saw);
  expect(counting.calls().has_value(), "the run without a fault counted no calls");
  const std::size_t calls = *counting.calls();
  std::size_t failed = 0;
  std::string firstFailure;
  // Calls are numbered from 1, since 0 stands for no failure. With 3 calls there are 4 processes:
  // the counting one and k = 1, 2, 3. With none the loop is skipped and the check passes.
  for (std::size_t k = 1; k <= calls; ++k) {
    context.step("the run in which call " + std::to_string(k) + " fails");
    scenario::ProgressReader progress;
    const Outcome run = runInProcess([&] { sweepRun(runs, k); }, context.limit(), board, &progress);
    if (run.passed) continue;
    // The sweep goes on after a failure to learn how many runs fail, but only the first is
    // described. The fault may be absent there, if the child reported none.
    if (failed++ == 0) {
      firstFailure = "call " + std::to_string(k) +
                     (progress.fault() ? " " + progress.fault()->call : std::string()) + " " +
                     (progress.fault() ? phase(progress.fault()->line) : std::string()) +
                     " failing: " + run.saw;
    }
  }
  expect(failed == 0, firstFailure + " (" + std::to_string(failed) + " of " +
                          std::to_string(calls) + " runs failed)");
}

}  // namespace kelvo::validator
