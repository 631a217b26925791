#include "host/scenario/runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

#include "host/scenario/isolation.h"
#include "host/scenario/scenario_file.h"
#include "host/scenario/scenario_run.h"

namespace kelvo::scenario {

namespace {

// Set only in a scenario's own process: the file it runs, and the runner
// that started it. A file in the environment counts only when its runner is
// this process's parent, so a stray variable does not turn a run into a
// child that reports to nobody.
constexpr const char* childVariable = "KELVO_SCENARIO_FILE";
constexpr const char* runnerVariable = "KELVO_SCENARIO_RUNNER";

// The file this process runs as a scenario's process, or none.
std::optional<std::string> childFile() {
  const char* file = std::getenv(childVariable);
  const char* runner = std::getenv(runnerVariable);
  if (file && runner && std::to_string(::getppid()) == runner) return file;
  return std::nullopt;
}

std::optional<std::string> takeChildFile() {
  std::optional<std::string> path = childFile();
  // Processes the plug-in may start are no scenarios of their own.
  ::unsetenv(childVariable);
  ::unsetenv(runnerVariable);
  return path;
}

std::string thisExecutable() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n < 0) throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
  path.resize(static_cast<std::size_t>(n));
  return path;
}

std::vector<std::string> thisCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), {}};
  if (!in.eof() && in.fail()) throw std::runtime_error("cannot read /proc/self/cmdline");
  std::vector<std::string> args;
  std::size_t from = 0;
  while (from < all.size()) {
    const std::size_t end = all.find('\0', from);
    args.push_back(all.substr(from, end - from));
    from = end == std::string::npos ? all.size() : end + 1;
  }
  return args;
}

Verdict runOne(const std::string& file, const ChildCommand& base, const Options& options) {
  try {
    readScenarioFile(file);
  } catch (const com::Error& e) {
    return Verdict::fail(0, "expected a readable scenario file, got " + readProblem(file, e));
  }
  ChildCommand command = base;
  command.extraEnvironment.push_back(std::string(childVariable) + "=" + file);
  command.extraEnvironment.push_back(std::string(runnerVariable) + "=" +
                                     std::to_string(::getpid()));
  return runIsolated(command, options.timeout);
}

}  // namespace

bool isScenarioProcess() {
  return childFile().has_value();
}

int runFiles(const std::vector<std::string>& files, const Options& options) {
  if (std::optional<std::string> file = takeChildFile()) return runScenarioHere(*file, options);

  const ChildCommand base{thisExecutable(), thisCommandLine(), {}};
  int passed = 0;
  int failed = 0;
  for (const std::string& file : files) {
    const Verdict verdict = runOne(file, base, options);
    ++(verdict.passed ? passed : failed);
    std::cout << reportLine(file, verdict) << std::endl;
  }
  std::cout << closingLine(passed, failed) << std::endl;
  return failed == 0 ? 0 : 1;
}

}  // namespace kelvo::scenario
