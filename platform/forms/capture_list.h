#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <QAbstractScrollArea>

#include "platform/com/export.h"

namespace forms {

// The lines of a capture list, stored compactly: an insert at the top or an
// append at the bottom costs amortised constant time, and memory stays
// close to the text itself.
class KELVO_FORMS_API CaptureLines {
 public:
  CaptureLines();
  ~CaptureLines();
  void insertTop(std::string_view line);
  void append(std::string_view line);
  void clear() noexcept;
  std::size_t count() const noexcept;
  // Line i from the top (0-based).
  std::string_view line(std::size_t i) const;
  std::size_t bytesUsed() const noexcept;

 private:
  struct Store;
  Store* top_;
  Store* bottom_;
};

// A list box for text lines over CaptureLines. Its view repaints and lays
// out the visible lines only, and at screen rate, never once per line: a
// caller that adds a line never waits for a repaint.
class KELVO_FORMS_API CaptureList : public QAbstractScrollArea {
  Q_OBJECT
 public:
  CaptureList(QWidget* parent, const char* name);

  void insertTop(std::string_view line);
  void append(std::string_view line);
  void clear();
  int count() const noexcept { return static_cast<int>(lines_.count()); }
  std::string line(int index) const;
  const CaptureLines& lines() const noexcept { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void changed();

  CaptureLines lines_;
};

}  // namespace forms
