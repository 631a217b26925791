#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QAbstractScrollArea>

#include "platform/com/export.h"
#include "platform/forms/capture_lines.h"
#include "platform/forms/pick.h"

namespace forms {

// A list box for text lines over CaptureLines, one line per entry,
// unsorted. Adding a line stores it and asks for a repaint when the line
// shows; the scroll bar's range follows once per pass of the event loop;
// painting draws the visible lines only, when the event loop next paints, so
// a caller that adds lines never waits for a repaint and no relayout ever
// walks all lines. Like a list box, it keeps its first visible line when
// lines are added, shows whole lines only, a click picks the line under it,
// and its pick follows the rule of every list (pick.h).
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

 private:
  int lineHeight() const;
  int visibleLines() const;
  // Shows whole lines only: the viewport ends below the last whole line.
  void fitWholeLines();
  // The scroll bar's range after the count or the size changed.
  void adjustScrollBar();
  // adjustScrollBar() once the event loop comes back, for a burst of lines.
  void scheduleScrollBar();

  friend KELVO_FORMS_API void onSelect(CaptureList* list, std::function<void()> handler);

  CaptureLines lines_;
  bool scrollBarPending_ = false;
  Pick pick_;
};

// Runs `handler` on every change of the list's pick.
KELVO_FORMS_API void onSelect(CaptureList* list, std::function<void()> handler);

}  // namespace forms
