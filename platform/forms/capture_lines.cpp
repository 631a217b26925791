#include "platform/forms/capture_lines.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/com/error.h"

namespace kelvo::forms {

namespace {

// Text goes into blocks of this size; a longer line gets a block of its own.
constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

struct CaptureLines::Store {
  // Where a line's text is: its block, and where in it.
  struct Place {
    std::uint32_t block;
    std::uint32_t offset;
    std::uint32_t length;
  };

  std::vector<std::unique_ptr<char[]>> blocks;
  std::size_t used = 0;      // bytes taken in the last block
  std::size_t capacity = 0;  // size of the last block
  std::deque<Place> lines;

  Place keep(std::string_view text) {
    // An empty line needs no text, and maybe no block exists yet.
    if (text.empty()) return Place{0, 0, 0};
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("a capture line longer than 4 GiB");
    }
    if (text.size() > capacity - used) {
      const std::size_t size = text.size() > blockSize ? text.size() : blockSize;
      blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
      used = 0;
      capacity = size;
    }
    const std::size_t offset = used;
    std::memcpy(blocks.back().get() + offset, text.data(), text.size());
    used += text.size();
    return Place{static_cast<std::uint32_t>(blocks.size() - 1), static_cast<std::uint32_t>(offset),
                 static_cast<std::uint32_t>(text.size())};
  }
};

CaptureLines::CaptureLines() : store_(std::make_unique<Store>()) {}

CaptureLines::~CaptureLines() = default;

void CaptureLines::insertTop(std::string_view line) {
  store_->lines.push_front(store_->keep(line));
}

void CaptureLines::append(std::string_view line) {
  store_->lines.push_back(store_->keep(line));
}

void CaptureLines::clear() noexcept {
  store_->lines.clear();
  store_->lines.shrink_to_fit();
  store_->blocks.clear();
  store_->used = 0;
  store_->capacity = 0;
}

std::size_t CaptureLines::count() const noexcept {
  return store_->lines.size();
}

std::string_view CaptureLines::line(std::size_t i) const {
  if (i >= store_->lines.size()) {
    throw com::Error::subscriptOutOfRange();
  }
  const Store::Place& p = store_->lines[i];
  if (p.length == 0) return {};
  return std::string_view(store_->blocks[p.block].get() + p.offset, p.length);
}

}  // namespace kelvo::forms
