/*
 * Runs one scenario from its text to its verdict and exit status. runScenarioHere() fetches the
 * progress writer, adds a probe for a sweep's run and calls runScenario(), which parses the text,
 * builds the application and the session and executes the lines in order. The session ends as
 * runScenario() returns, so the probe judges, and the verdict is written, after the host has gone.
 */
#include "host/scenario_runner/scenario_run.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <QApplication>

#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/lexer.h"
#include "host/scenario_runner/parser.h"
#include "host/scenario_runner/session.h"
#include "host/scenario_runner/widget_tree.h"

namespace kelvo::scenario {

namespace {

std::string errorText(const std::string& description) {
  return "the error " + shownText(description);
}

}  // namespace

std::unique_ptr<QApplication> offscreenApplication() {
  if (QApplication::instance()) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for its whole life, so they are static and
  // outlive this call.
  static int argc = 1;
  static char name[] = "kelvo-host";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

Verdict runScenario(const std::string& file, const std::string& text, const Options& options,
                    const ProgressWriter& progress, FaultProbe* probe) {
  auto parsed = parseScript(text);
  if (const auto* error = std::get_if<ParseError>(&parsed)) {
    return Verdict::fail(error->line, error->message);
  }
  const Script& script = std::get<Script>(parsed);

  // Declared before the session and so destroyed after it: the session's windows need a living
  // application.
  const std::unique_ptr<QApplication> app = offscreenApplication();
  std::optional<Session> session;
  try {
    session.emplace(options, std::filesystem::path(file).parent_path(), probe);
  } catch (const std::exception& e) {
    if (probe && probe->faulted()) {
      std::cerr << "sweep: the host refused the plug-in: " << e.what() << std::endl;
      return Verdict::pass();
    }
    return Verdict::fail(0, "expected a host with the plug-in loaded, got " + errorText(e.what()));
  }
  for (const Line& line : script.lines) {
    // Told before the statement runs, so that a crash or hang in it is put down to this line.
    progress.starting(line.number);
    if (probe) probe->atLine(line.number);
    try {
      session->execute(line.statement);
      settle();
    } catch (const Failure& f) {
      // Only a Failure after the probe's fault is forgiven; other exceptions end the run with a
      // failed verdict, in a sweep too.
      if (!probe || !probe->faulted()) return Verdict::fail(line.number, f.message());
      std::cerr << "sweep: line " << line.number << " does not hold: " << f.message() << std::endl;
    } catch (const std::exception& e) {
      return Verdict::fail(line.number,
                           "expected the statement to run, got " + errorText(e.what()));
    }
  }
  // The session is destroyed on return, so calls made from there on count as shutdown and not as
  // the last line's.
  if (probe) probe->atLine(FaultProbe::shuttingDown);
  return Verdict::pass();
}

int runScenarioHere(const std::string& file, const std::string& text, const Options& options,
                    std::optional<std::size_t> failingCall) {
  const ProgressWriter progress = ProgressWriter::child();
  std::optional<FaultProbe> probe;
  // This tests whether a number was given, so call number 0 gets a probe as well.
  if (failingCall) probe.emplace(*failingCall, progress);
  Verdict verdict = runScenario(file, text, options, progress, probe ? &*probe : nullptr);
  if (probe) verdict = probe->judge(verdict);
  progress.finished(verdict);
  return verdict.passed ? 0 : 1;
}

}  // namespace kelvo::scenario
