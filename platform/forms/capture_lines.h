#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/com/export.h"

namespace kelvo::forms {

// The lines of a capture list, stored compactly: the text of every line in
// large shared blocks that never move, and per line only its place (12
// bytes) in a double-ended index. An insert at the top or an append at the
// bottom costs amortised constant time and never copies earlier lines.
class KELVO_FORMS_API CaptureLines {
 public:
  CaptureLines();
  ~CaptureLines();
  CaptureLines(const CaptureLines&) = delete;
  CaptureLines& operator=(const CaptureLines&) = delete;

  void insertTop(std::string_view line);
  void append(std::string_view line);
  void clear() noexcept;
  std::size_t count() const noexcept;
  // Line i from the top (0-based), valid until clear(). Outside the lines
  // fails with the subscript-out-of-range error.
  std::string_view line(std::size_t i) const;

 private:
  struct Store;
  std::unique_ptr<Store> store_;
};

}  // namespace kelvo::forms
