#include "platform/forms/capture_list.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QString>

#include "platform/com/error.h"

namespace forms {

namespace {

constexpr int textMargin = 2;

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
  adjustScrollBar();
}

void CaptureList::insertTop(std::string_view line) {
  lines_.insertTop(line);
  if (pick_.index() >= 0) pick_.moved(pick_.index() + 1);
  scheduleScrollBar();
  // Every visible line moves down by one.
  viewport()->update();
}

void CaptureList::append(std::string_view line) {
  lines_.append(line);
  scheduleScrollBar();
  const int last = count() - 1;
  if (last < topIndex() + visibleLines()) viewport()->update();
}

void CaptureList::clear() {
  lines_.clear();
  pick_.moved(-1);
  adjustScrollBar();
  viewport()->update();
}

void CaptureList::scheduleScrollBar() {
  // Moving the scroll bar's range costs more than storing a line; a burst
  // of lines moves it once, when the event loop comes back.
  if (scrollBarPending_) return;
  scrollBarPending_ = true;
  QMetaObject::invokeMethod(
      this, [this] { adjustScrollBar(); }, Qt::QueuedConnection);
}

std::string CaptureList::line(int index) const {
  if (index < 0) throw com::Error::subscriptOutOfRange();
  return std::string(lines_.line(static_cast<std::size_t>(index)));
}

void CaptureList::setListIndex(int index) {
  pick_.byCode(index, count(), [this] { viewport()->update(); });
}

void CaptureList::mousePressEvent(QMouseEvent* event) {
  const int index = topIndex() + static_cast<int>(event->position().y()) / lineHeight();
  if (event->button() == Qt::LeftButton && index < count()) {
    viewport()->update();
    pick_.byUser(index);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void onSelect(CaptureList* list, std::function<void()> handler) {
  list->pick_.setHandler(std::move(handler));
}

int CaptureList::topIndex() const {
  return verticalScrollBar()->value();
}

int CaptureList::lineHeight() const {
  return std::max(1, fontMetrics().height());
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

void CaptureList::adjustScrollBar() {
  scrollBarPending_ = false;
  const int page = visibleLines();
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(page);
  bar->setRange(0, std::max(0, count() - page));
}

void CaptureList::paintEvent(QPaintEvent* event) {
  if (scrollBarPending_) adjustScrollBar();
  QPainter p(viewport());
  const int height = lineHeight();
  const QRect dirty = event->rect();
  const int top = topIndex();
  const int first = top + dirty.top() / height;
  const int last = std::min(count() - 1, top + dirty.bottom() / height);
  const int width = viewport()->width() - 2 * textMargin;
  p.setPen(palette().color(QPalette::Text));
  const int picked = pick_.index();
  for (int i = first; i <= last; ++i) {
    const std::string_view text = lines_.line(static_cast<std::size_t>(i));
    const QRect box(textMargin, (i - top) * height, width, height);
    if (i == picked) {
      p.fillRect(QRect(0, (i - top) * height, viewport()->width(), height),
                 palette().color(QPalette::Highlight));
      p.setPen(palette().color(QPalette::HighlightedText));
    } else if (i == picked + 1) {
      p.setPen(palette().color(QPalette::Text));
    }
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
}

void CaptureList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  fitWholeLines();
  adjustScrollBar();
}

void CaptureList::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    fitWholeLines();
    adjustScrollBar();
    viewport()->update();
  }
}

}  // namespace forms
