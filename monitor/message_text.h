#pragma once

// Joins the literals and numbers of one capture line with no separator, in
// a buffer of its own on the stack: formatting a line takes no heap.
// Numbers are plain decimal text: digits, a minus sign when negative, no
// blank and no grouping.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace kelvo {

// One formatted line; it converts to the string_view the capture list takes.
class NumberedLine {
 public:
  // Room for the longest line the monitor writes: its literals and two
  // numbers of 11 characters ("-2147483648").
  static constexpr std::size_t capacity = 96;

  NumberedLine& operator<<(std::string_view text) {
    if (text.size() > capacity - size_)
      throw std::length_error("a capture line too long to format");
    std::memcpy(text_ + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  NumberedLine& operator<<(std::int32_t number) {
    const auto [end, error] = std::to_chars(text_ + size_, text_ + capacity, number);
    if (error != std::errc{}) throw std::length_error("a capture line too long to format");
    size_ = static_cast<std::size_t>(end - text_);
    return *this;
  }
  operator std::string_view() const noexcept { return std::string_view(text_, size_); }

 private:
  char text_[capacity];
  std::size_t size_ = 0;
};

// head + number
inline NumberedLine numberedLine(std::string_view head, std::int32_t number) {
  NumberedLine line;
  line << head << number;
  return line;
}

// head + first + middle + second
inline NumberedLine numberedLine(std::string_view head, std::int32_t first, std::string_view middle,
                                 std::int32_t second) {
  NumberedLine line;
  line << head << first << middle << second;
  return line;
}

}  // namespace kelvo
