#include "host/validator/check_process.h"

#include "host/scenario_runner/isolation.h"
#include "host/validator/check.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

scenario::Verdict verdictOf(const std::function<void()>& body, const StepBoard& board) {
  try {
    body();
    return scenario::Verdict::pass();
  } catch (const CheckFailure& failure) {
    return scenario::Verdict::fail(0, failure.what());
  } catch (const com::Error& e) {
    return scenario::Verdict::fail(0, board.read() + " failed: " + e.description());
  } catch (const std::exception& e) {
    return scenario::Verdict::fail(0, board.read() + " threw an exception: " + e.what());
  }
}

// The isolation's words for a child that ended without a verdict, as what
// the check saw: "expected an end within 10 s, got none (stopped)" and
// "expected the scenario to run to its end, got signal 11 (...)".
std::string endOf(const std::string& isolation, const std::string& step) {
  const std::string where = step.empty() ? "" : " during " + step;
  const std::string within = "expected an end within ";
  if (isolation.rfind(within, 0) == 0) {
    const std::size_t comma = isolation.find(',');
    return "no answer within " + isolation.substr(within.size(), comma - within.size()) + where +
           " (stopped)";
  }
  const std::size_t got = isolation.rfind(", got ");
  const std::string how = got == std::string::npos ? isolation : isolation.substr(got + 6);
  return "the process ended with " + how + where;
}

}  // namespace

Outcome runInProcess(const std::function<void()>& body, std::chrono::milliseconds limit,
                     StepBoard& board, scenario::ProgressReader* progress) {
  board.clear();
  scenario::ProgressReader own;
  scenario::ProgressReader& reader = progress ? *progress : own;
  const scenario::Verdict verdict = scenario::runIsolated(
      [&] {
        const scenario::Verdict mine = verdictOf(body, board);
        scenario::ProgressWriter(scenario::progressFd).finished(mine);
        return mine.passed ? 0 : 1;
      },
      limit, &reader);
  if (verdict.passed) return {};
  if (reader.verdict() && !reader.verdict()->passed) return {false, reader.verdict()->message};
  return {false, endOf(verdict.message, board.read())};
}

}  // namespace kelvo::validator
