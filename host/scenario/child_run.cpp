/*
 * Hands a scenario to a child process through environment variables and reads them back on the
 * other side. The runner adds the variables to a copy of its own command and starts it; the new
 * process finds them with childRun or takeChildRun. Both sides share the variable names and the
 * rule that the runner's process id must equal the child's parent id.
 */
#include "host/scenario/child_run.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "host/scenario/scenario_file.h"

namespace kelvo::scenario {

namespace {

// Set only in a scenario's own process: the file it runs, the runner that
// started it and, in a sweep, the call that fails. A file in the environment
// counts only when its runner is this process's parent, so a stray variable
// does not turn a run into a child that reports to nobody.
constexpr const char* childVariable = "KELVO_SCENARIO_FILE";
constexpr const char* runnerVariable = "KELVO_SCENARIO_RUNNER";
constexpr const char* failingVariable = "KELVO_SCENARIO_FAILING_CALL";

// The whole text must be a number: "12" gives 12, while "12x", "-1" and an empty text give
// nothing, the same as an unset variable.
std::optional<std::size_t> callNumber(const char* text) {
  if (!text) return std::nullopt;
  std::size_t n = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, ec] = std::from_chars(text, end, n);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return n;
}

std::string thisExecutable() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n < 0) throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
  // readlink does not end the path with a zero byte, so its count sets the length.
  path.resize(static_cast<std::size_t>(n));
  return path;
}

std::vector<std::string> thisCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), {}};
  if (!in.eof() && in.fail()) throw std::runtime_error("cannot read /proc/self/cmdline");
  std::vector<std::string> args;
  std::size_t from = 0;
  // Each argument ends with a zero byte: "a\0\0b\0" gives "a", an empty argument and "b". If the
  // last zero is missing, the rest of the text is the last argument.
  while (from < all.size()) {
    const std::size_t end = all.find('\0', from);
    args.push_back(all.substr(from, end - from));
    from = end == std::string::npos ? all.size() : end + 1;
  }
  return args;
}

}  // namespace

std::optional<ChildRun> childRun() {
  const char* file = std::getenv(childVariable);
  const char* runner = std::getenv(runnerVariable);
  if (!file || !runner || std::to_string(::getppid()) != runner) return std::nullopt;
  return ChildRun{file, callNumber(std::getenv(failingVariable))};
}

std::optional<ChildRun> takeChildRun() {
  // Must be read before the variables go; ChildRun holds its own copy of the file name.
  std::optional<ChildRun> run = childRun();
  ::unsetenv(childVariable);
  ::unsetenv(runnerVariable);
  ::unsetenv(failingVariable);
  return run;
}

ChildCommand thisProgram() {
  return {thisExecutable(), thisCommandLine(), {}};
}

Verdict runChild(const ChildCommand& program, const ChildRun& run, const Options& options,
                 ProgressReader* progress) {
  try {
    readScenarioFile(run.file);
  } catch (const com::Error& e) {
    return Verdict::fail(0, "expected a readable scenario file, got " + readProblem(run.file, e));
  }
  // A copy, so one program can serve many runs without gathering their variables.
  ChildCommand command = program;
  command.extraEnvironment.push_back(std::string(childVariable) + "=" + run.file);
  command.extraEnvironment.push_back(std::string(runnerVariable) + "=" +
                                     std::to_string(::getpid()));
  // Tests whether a number is present, not its value: 0 is passed on too, as it asks for the
  // counting run.
  if (run.failingCall) {
    command.extraEnvironment.push_back(std::string(failingVariable) + "=" +
                                       std::to_string(*run.failingCall));
  }
  return runIsolated(command, options.timeout, progress);
}

}  // namespace kelvo::scenario
