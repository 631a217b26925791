#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QAbstractScrollArea>
#include <QStaticText>

#include "platform/com/export.h"
#include "platform/forms/capture_lines.h"
#include "platform/forms/pick.h"

namespace kelvo::forms {

// A list box for text lines over CaptureLines, one line per entry,
// unsorted. Adding a line stores it and asks for a repaint when the line
// shows; the scroll bar's range follows once per pass of the event loop;
// painting draws the visible lines only, when the event loop next paints, so
// a caller that adds lines never waits for a repaint and no relayout ever
// walks all lines. A pass costs the same at any number of lines: a line at
// the top moves the painted lines down by their pixels and only the new
// rows are painted; the shaped text of the lines in sight is kept from one
// paint to the next; the scroll bar is touched only when its handle would
// move by a pixel (and brought exact before the user works it). Like a list box, it keeps its first
// visible line when lines are added, shows whole lines only, a click picks the line under it, and
// its pick follows the rule of every list (pick.h).
class KELVO_FORMS_API CaptureList : public QAbstractScrollArea {
  Q_OBJECT
 public:
  CaptureList(QWidget* parent, const char* name);

  void insertTop(std::string_view line);
  void append(std::string_view line);
  void clear();
  int count() const noexcept { return static_cast<int>(lines_.count()); }
  // Line i from the top; outside the lines fails with subscript out of range.
  std::string line(int index) const;
  const CaptureLines& lines() const noexcept { return lines_; }
  // The first visible line.
  int topIndex() const;
  // The picked line, -1 for none. A line inserted at the top keeps the
  // picked line picked; clearing picks none.
  int listIndex() const noexcept { return pick_.index(); }
  // -1 picks none; outside the lines fails with the invalid-property-value error.
  void setListIndex(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Range { Exact, WhenHandleMoves };

  int lineHeight() const noexcept { return lineHeight_; }
  int visibleLines() const;
  // Shows whole lines only: the viewport ends below the last whole line.
  void fitWholeLines();
  // The scroll bar's range after the count or the size changed; with
  // WhenHandleMoves, left as it is while its handle would stay where it is.
  void adjustScrollBar(Range range = Range::Exact);
  // afterBurst() once the event loop comes back.
  void schedulePass();
  // The font's line height, and the shaped text of the old font dropped.
  void fontChanged();
  // One repaint of the whole viewport; none asked for again before it comes.
  void repaintAll();
  // The lines inserted at the top since the last pass move the painted
  // lines down by their pixels, at once, before anything else is painted.
  void shiftPainted();
  // The pass after a burst of lines: the painted lines shifted, the scroll
  // bar's range moved.
  void afterBurst();

  friend KELVO_FORMS_API void onSelect(CaptureList* list, std::function<void()> handler);

  // A line's text as painted, kept while a line of that text is in sight.
  struct Shaped {
    QStaticText text;
    std::uint64_t paint;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };

  CaptureLines lines_;
  bool passPending_ = false;
  bool rangeBehind_ = false;  // the scroll bar's range lags the lines
  bool repaintPending_ = false;
  int pendingShift_ = 0;  // lines inserted at the top whose pixels have not moved yet
  int lineHeight_ = 1;
  std::uint64_t paints_ = 0;
  std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>> shaped_;
  Pick pick_;
};

// Runs `handler` on every change of the list's pick.
KELVO_FORMS_API void onSelect(CaptureList* list, std::function<void()> handler);

}  // namespace kelvo::forms
