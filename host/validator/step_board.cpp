#include "host/validator/step_board.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "host/validator/core_wait.h"

namespace kelvo::validator {

namespace {

std::int64_t nowNs() noexcept {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The board of the check this process runs.
StepBoard* thisProcessBoard = nullptr;

}  // namespace

StepBoard::StepBoard() {
  void* memory =
      ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    throw std::system_error(errno, std::generic_category(), "sharing the checks' step board");
  }
  shared_ = new (memory) Shared{};
  shared_->text[0] = '\0';
  shared_->stray[0] = '\0';
}

StepBoard::~StepBoard() {
  ::munmap(shared_, sizeof(Shared));
}

void StepBoard::write(const std::string& text,
                      std::optional<std::chrono::milliseconds> budget) noexcept {
  // The budget goes last, so the validator never sees it with the start of
  // the step before.
  shared_->budgetMs.store(0);
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(shared_->text, text.data(), n);
  shared_->text[n] = '\0';
  shared_->thread.store(static_cast<int>(::gettid()));
  shared_->startNs.store(nowNs());
  if (budget) shared_->budgetMs.store(std::max<std::int64_t>(1, budget->count()));
}

std::string StepBoard::read() const {
  return std::string(shared_->text, ::strnlen(shared_->text, size));
}

std::optional<std::chrono::milliseconds> StepBoard::overBudget(Sight& sight) const noexcept {
  const std::int64_t budget = shared_->budgetMs.load();
  if (budget == 0) return std::nullopt;
  const std::int64_t start = shared_->startNs.load();
  const std::int64_t waited = coreWaitNs(shared_->thread.load());
  if (sight.startNs != start) sight = {start, waited};
  if (nowNs() - start - (waited - sight.waitedNs) <= budget * 1000000) return std::nullopt;
  // Still the same step: the child has not gone on meanwhile.
  if (shared_->budgetMs.load() != budget || shared_->startNs.load() != start) return std::nullopt;
  return std::chrono::milliseconds(budget);
}

void StepBoard::clear() noexcept {
  write("");
  shared_->strayWritten.store(0);
  shared_->strayTaken.store(0);
}

void StepBoard::useInThisProcess() noexcept {
  thisProcessBoard = this;
}

void StepBoard::noteStrayCall(std::string_view object, std::string_view member) noexcept {
  StepBoard* board = thisProcessBoard;
  if (!board || board->shared_->strayTaken.exchange(1) != 0) return;
  char name[32] = "";
  ::pthread_getname_np(::pthread_self(), name, sizeof name);
  // The step the check's own thread has noted meanwhile, as it stands.
  char step[size];
  std::memcpy(step, board->shared_->text, size);
  step[size - 1] = '\0';
  // A line longer than the board's is cut short: the call is named first.
  const int written = std::snprintf(
      board->shared_->stray, size, "%.*s.%.*s from thread %ld (\"%s\")%s%s",
      static_cast<int>(object.size()), object.data(), static_cast<int>(member.size()),
      member.data(), static_cast<long>(::gettid()), name, step[0] ? " during " : "", step);
  if (written < 0) board->shared_->stray[0] = '\0';
  board->shared_->strayWritten.store(1);
}

std::optional<std::string> StepBoard::strayCall() const {
  if (shared_->strayWritten.load() == 0) return std::nullopt;
  return std::string(shared_->stray, ::strnlen(shared_->stray, size));
}

}  // namespace kelvo::validator
