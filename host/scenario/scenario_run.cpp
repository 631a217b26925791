/*
 * Runs a scenario from its file to a verdict. The text is read and parsed completely before an
 * application or session exists, so a syntax error on the last line fails the scenario before its
 * first statement runs. The statements then share one session, and the first that fails ends the
 * run.
 */
#include "host/scenario/scenario_run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include <QApplication>

#include "host/scenario/failure.h"
#include "host/scenario/lexer.h"
#include "host/scenario/parser.h"
#include "host/scenario/session.h"
#include "host/scenario/widget_tree.h"

namespace kelvo::scenario {

namespace {

std::optional<std::string> readFile(const std::string& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  return text;
}

// The application a scenario's windows live in: the caller's, or one of our
// own on the offscreen platform.
std::unique_ptr<QApplication> ensureApplication() {
  // Null means the caller's application is used and stays the caller's to destroy.
  if (QApplication::instance()) return nullptr;
  // Qt picks its platform while the application is constructed, so this has to be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv, which must outlive it; hence the statics.
  static int argc = 1;
  static char name[] = "kelvo-host";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

std::string errorText(const std::string& description) {
  return "the error " + quotedText(description);
}

}  // namespace

Verdict runScenario(const std::string& file, const Options& options,
                    const ProgressWriter& progress) {
  std::string problem;
  const std::optional<std::string> text = readFile(file, problem);
  if (!text) return Verdict::fail(0, "expected a readable scenario file, got " + problem);
  auto parsed = parseScript(*text);
  if (const auto* error = std::get_if<ParseError>(&parsed)) {
    return Verdict::fail(error->line, error->message);
  }
  const Script& script = std::get<Script>(parsed);

  // Declared before the session, so that the session is destroyed while the application still
  // exists.
  const std::unique_ptr<QApplication> app = ensureApplication();
  std::optional<Session> session;
  try {
    session.emplace(options, std::filesystem::path(file).parent_path());
  } catch (const std::exception& e) {
    return Verdict::fail(0, "expected a host with the plug-in loaded, got " + errorText(e.what()));
  }
  for (const Line& line : script.lines) {
    // Sent before the statement runs, so the runner knows the line even if the process dies in it.
    // It stands outside the try: a lost runner is no failure of the statement.
    progress.starting(line.number);
    try {
      session->execute(line.statement);
      settle();
    } catch (const Failure& f) {
      // Failure does not derive from std::exception and needs its own handler.
      return Verdict::fail(line.number, f.message());
    } catch (const std::exception& e) {
      return Verdict::fail(line.number,
                           "expected the statement to run, got " + errorText(e.what()));
    }
  }
  return Verdict::pass();
}

int runScenarioHere(const std::string& file, const Options& options) {
  const ProgressWriter progress(progressFd);
  const Verdict verdict = runScenario(file, options, progress);
  // The session is already gone here, so a crash while it is torn down leaves the runner without a
  // verdict.
  progress.finished(verdict);
  return verdict.passed ? 0 : 1;
}

}  // namespace kelvo::scenario
