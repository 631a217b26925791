#include "platform/forms/capture_list.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/com/error.h"

namespace kelvo::forms {

namespace {

constexpr int textMargin = 2;

// Where the scroll bar's handle would stand with the range 0..maximum.
QRect handleRect(const QScrollBar& bar, int maximum, int page) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = Qt::Vertical;
  option.minimum = 0;
  option.maximum = maximum;
  option.sliderPosition = std::min(bar.value(), maximum);
  option.sliderValue = option.sliderPosition;
  option.singleStep = bar.singleStep();
  option.pageStep = page;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                     &bar);
}

}  // namespace

CaptureList::CaptureList(QWidget* parent, const char* name) : QAbstractScrollArea(parent) {
  setObjectName(QString::fromUtf8(name));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->installEventFilter(this);
  fontChanged();
  adjustScrollBar();
}

void CaptureList::insertTop(std::string_view line) {
  lines_.insertTop(line);
  if (pick_.index() >= 0) pick_.moved(pick_.index() + 1);
  schedulePass();
  // Every line in sight moves down by one.
  if (repaintPending_) return;
  if (++pendingShift_ >= visibleLines()) repaintAll();
}

void CaptureList::append(std::string_view line) {
  lines_.append(line);
  schedulePass();
  const int row = count() - 1 - topIndex();
  if (row < visibleLines() && !repaintPending_) {
    shiftPainted();
    viewport()->update(0, row * lineHeight(), viewport()->width(), lineHeight());
  }
}

void CaptureList::clear() {
  lines_.clear();
  pick_.moved(-1);
  adjustScrollBar();
  repaintAll();
}

void CaptureList::repaintAll() {
  // A whole repaint paints the lines where they are now.
  pendingShift_ = 0;
  if (repaintPending_) return;
  repaintPending_ = true;
  viewport()->update();
}

void CaptureList::shiftPainted() {
  const int lines = std::exchange(pendingShift_, 0);
  if (lines == 0 || repaintPending_) return;
  viewport()->scroll(0, lines * lineHeight());
}

void CaptureList::afterBurst() {
  passPending_ = false;
  shiftPainted();
  adjustScrollBar(Range::WhenHandleMoves);
}

void CaptureList::schedulePass() {
  // Moving pixels and the scroll bar's range costs more than storing a
  // line; a burst of lines does both once, when the event loop comes back.
  if (passPending_) return;
  passPending_ = true;
  QMetaObject::invokeMethod(
      this, [this] { afterBurst(); }, Qt::QueuedConnection);
}

std::string CaptureList::line(int index) const {
  if (index < 0) throw com::Error::subscriptOutOfRange();
  return std::string(lines_.line(static_cast<std::size_t>(index)));
}

void CaptureList::setListIndex(int index) {
  pick_.byCode(index, count(), [this] { repaintAll(); });
}

void CaptureList::mousePressEvent(QMouseEvent* event) {
  const int index = topIndex() + static_cast<int>(event->position().y()) / lineHeight();
  if (event->button() == Qt::LeftButton && index < count()) {
    repaintAll();
    pick_.byUser(index);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CaptureList::scrollContentsBy(int, int) {
  repaintAll();
}

void CaptureList::keyPressEvent(QKeyEvent* event) {
  // The keys move the scroll bar: its range first catches up with the lines.
  if (rangeBehind_) adjustScrollBar();
  QAbstractScrollArea::keyPressEvent(event);
}

bool CaptureList::eventFilter(QObject* watched, QEvent* event) {
  // The user works the scroll bar (the wheel over the list comes here too):
  // its range first catches up with the lines, so every line can be reached.
  if (watched == verticalScrollBar() && rangeBehind_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::Wheel) {
      adjustScrollBar();
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void onSelect(CaptureList* list, std::function<void()> handler) {
  list->pick_.setHandler(std::move(handler));
}

int CaptureList::topIndex() const {
  return verticalScrollBar()->value();
}

int CaptureList::visibleLines() const {
  return std::max(1, viewport()->height() / lineHeight());
}

void CaptureList::fitWholeLines() {
  // The strip below the last whole line stays outside the viewport, so no
  // line shows cut in half; the list's own background fills it.
  const int strip = contentsRect().height() % lineHeight();
  if (viewportMargins().bottom() != strip) setViewportMargins(0, 0, 0, strip);
}

void CaptureList::adjustScrollBar(Range range) {
  const int page = visibleLines();
  const int maximum = std::max(0, count() - page);
  QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() == maximum && bar->pageStep() == page) {
    rangeBehind_ = false;
    return;
  }
  // Touching the range repaints the scroll bar; with many lines most new
  // ones do not move its handle by a single pixel. It still shows or hides
  // as the lines need it.
  if (range == Range::WhenHandleMoves && bar->pageStep() == page && bar->maximum() > 0 &&
      maximum > 0 && handleRect(*bar, bar->maximum(), page) == handleRect(*bar, maximum, page)) {
    rangeBehind_ = true;
    return;
  }
  rangeBehind_ = false;
  bar->setPageStep(page);
  bar->setRange(0, maximum);
}

void CaptureList::paintEvent(QPaintEvent* event) {
  // Painted before the pass after a burst (an expose, say): the lines
  // outside this paint have not moved yet, so the whole view follows.
  const bool behind = pendingShift_ > 0;
  pendingShift_ = 0;
  repaintPending_ = false;
  const std::uint64_t paint = ++paints_;
  QPainter p(viewport());
  const int height = lineHeight();
  const QRect dirty = event->rect();
  const int top = topIndex();
  const int first = top + dirty.top() / height;
  const int last = std::min(count() - 1, top + dirty.bottom() / height);
  const int width = viewport()->width() - 2 * textMargin;
  // Text ends at the margin, as a line box would cut it.
  p.setClipRect(QRect(textMargin, 0, width, viewport()->height()) & dirty);
  p.setPen(palette().color(QPalette::Text));
  const int picked = pick_.index();
  for (int i = first; i <= last; ++i) {
    const int y = (i - top) * height;
    if (i == picked) {
      p.setClipping(false);
      p.fillRect(QRect(0, y, viewport()->width(), height), palette().color(QPalette::Highlight));
      p.setClipping(true);
      p.setPen(palette().color(QPalette::HighlightedText));
    } else if (i == picked + 1) {
      p.setPen(palette().color(QPalette::Text));
    }
    const std::string_view text = lines_.line(static_cast<std::size_t>(i));
    if (text.empty()) continue;
    auto at = shaped_.find(text);
    if (at == shaped_.end()) {
      QStaticText shapedText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
      shapedText.setTextFormat(Qt::PlainText);
      shapedText.prepare(QTransform(), p.font());
      // QStaticText has no move; its copy shares the shaped text.
      at = shaped_.emplace(std::string(text), Shaped{shapedText, paint}).first;
    }
    Shaped& shaped = at->second;
    shaped.paint = paint;
    p.drawStaticText(QPointF(textMargin, y + (height - shaped.text.size().height()) / 2),
                     shaped.text);
  }
  // Lines that left the view let go of their shaped text.
  if (shaped_.size() > 2 * static_cast<std::size_t>(visibleLines()) + 16) {
    std::erase_if(shaped_, [paint](const auto& entry) { return entry.second.paint != paint; });
  }
  if (behind) repaintAll();
}

void CaptureList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  shaped_.clear();
  fitWholeLines();
  adjustScrollBar();
  repaintAll();
}

void CaptureList::fontChanged() {
  lineHeight_ = std::max(1, fontMetrics().height());
  shaped_.clear();
}

void CaptureList::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    fontChanged();
    fitWholeLines();
    adjustScrollBar();
    repaintAll();
  }
}

}  // namespace kelvo::forms
