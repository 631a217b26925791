/*
 * Runs a check's body in a child process and turns the way it ended into one Outcome. The child
 * notes its steps on the board and sends its verdict through the progress channel; the parent
 * reads both once the child has ended. The parent's tests run from causes to consequences, so
 * their order decides which message is reported.
 */
#include "host/validator/check_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "host/scenario_runner/isolation.h"
#include "host/validator/check.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

// CheckFailure has to be caught before std::exception, from which it derives: its text already
// tells what was seen, while the other failures need the board's step in front.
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

std::string processes(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " process" : " processes");
}

}  // namespace

Outcome runInProcess(const std::function<void()>& body, std::chrono::milliseconds limit,
                     StepBoard& board, scenario::ProgressReader* progress) {
  // Cleared before the child starts, so that a step left by an earlier check is not blamed for
  // this one's end.
  board.clear();
  const scenario::ChildEnd end = scenario::runChildProcess(
      [&] {
        board.useInThisProcess();
        const scenario::Verdict mine = verdictOf(body, board);
        scenario::ProgressWriter::child().finished(mine);
        return mine.passed ? 0 : 1;
      },
      limit,
      [&, sight = StepBoard::Sight{}]() mutable -> std::optional<std::string> {
        // sight is kept in the closure from one poll to the next, which is why the lambda is
        // mutable. The text returned here completes the sentence built below from the step and
        // end.watched.
        const std::optional<std::chrono::milliseconds> budget = board.overBudget(sight);
        if (!budget) return std::nullopt;
        return "more than its budget of " + budgetText(*budget);
      });
  // Handed over before the first return, so the caller has the progress of failed runs too.
  if (progress) *progress = end.progress;
  const std::string step = board.read();
  const std::string during = step.empty() ? "" : " during " + step;
  using How = scenario::ChildEnd::How;
  if (end.how == How::NotStarted) {
    return {false, "the validator had " + std::to_string(end.threads) +
                       " threads, so no check's process could be forked"};
  }
  // A call from a thread of the module's comes first: what followed it
  // (a failed call, a crash) is its consequence.
  if (const std::optional<std::string> stray = board.strayCall()) {
    return {false, "the module called the host from a thread other than the host's: " + *stray};
  }
  // Tested before the verdict is read, because a verdict from an overwritten channel proves
  // nothing.
  if (end.progress.overwritten()) {
    return {false, "something in the check's process wrote over its result channel" + during};
  }
  if (end.how == How::PassedBound) {
    return {false, "the check's processes passed " + *end.passedBound + during + " (stopped)"};
  }
  if (end.how == How::Watched) return {false, step + " took " + *end.watched + " (stopped)"};
  if (end.how == How::Stopped) {
    return {false, "no answer within " + scenario::limitText(limit) + during + " (stopped)"};
  }
  const std::optional<scenario::Verdict>& verdict = end.progress.verdict();
  // The body never returned to verdictOf's caller, as when a signal killed the process or the
  // module called exit().
  if (!verdict) {
    const bool exited = WIFEXITED(end.status) != 0;
    return {false, "the process ended with " + end.statusText() + during +
                       (exited ? ", before the check had come to a verdict" : "")};
  }
  if (!verdict->passed) return {false, verdict->message};
  // The verdict is sent before the process exits, so a crash in an exit handler or a static
  // destructor shows only in the status. WEXITSTATUS has a meaning only after a normal exit, hence
  // the order of the two tests.
  if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
    return {false, "the process ended with " + end.statusText() + " after the check had passed"};
  }
  if (end.leftBehind > 0) {
    return {false, "the module left " + processes(end.leftBehind) +
                       " running after the check's process ended (ended by the validator)"};
  }
  return {};
}

void failAtOnce(const std::string& saw) {
  // The verdict must be sent first, as _exit ends the process without unwinding the stack or
  // running exit handlers and static destructors.
  scenario::ProgressWriter::child().finished(scenario::Verdict::fail(0, saw));
  ::_exit(1);
}

}  // namespace kelvo::validator
