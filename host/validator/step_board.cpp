/*
 * Keeps one zero-ended text in an anonymous shared mapping, which stays the same memory across a
 * fork, so that the parent can read what the child wrote.
 */
#include "host/validator/step_board.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kelvo::validator {

StepBoard::StepBoard() {
  void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    throw std::system_error(errno, std::generic_category(), "sharing the checks' step board");
  }
  text_ = static_cast<char*>(memory);
  text_[0] = '\0';
}

StepBoard::~StepBoard() {
  ::munmap(text_, size);
}

void StepBoard::write(const std::string& text) noexcept {
  // One byte is kept for the ending zero: 600 characters are cut to 511.
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(text_, text.data(), n);
  text_[n] = '\0';
}

std::string StepBoard::read() const {
  return std::string(text_, ::strnlen(text_, size));
}

}  // namespace kelvo::validator
