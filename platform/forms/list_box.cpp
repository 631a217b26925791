/*
 * Keeps the widget's current row and the index in pick_ in step. A row the user moves to reaches
 * pick_ through currentRowChanged; changes made by code block the widget's signals, so that they
 * do not pass for the user's, and tell pick_ themselves. The bottom margin is fitted again
 * whenever the line height or the room may have changed.
 */
#include "platform/forms/list_box.h"

#include <QEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QString>

#include "platform/com/error.h"

namespace kelvo::forms {

ListBox::ListBox(QWidget* parent, const char* name) : QListWidget(parent) {
  setObjectName(QString::fromUtf8(name));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) { pick_.byUser(row); });
}

void ListBox::addItem(const std::string& text) {
  const QSignalBlocker quiet(this);
  QListWidget::addItem(QString::fromStdString(text));
  if (count() == 1) fitWholeLines();
}

void ListBox::clearItems() {
  const QSignalBlocker quiet(this);
  clear();
  pick_.moved(-1);
  fitWholeLines();
}

std::string ListBox::itemText(int index) const {
  if (index < 0 || index >= count()) throw com::Error::invalidPropertyValue();
  return item(index)->text().toStdString();
}

void ListBox::setListIndex(int index) {
  pick_.byCode(index, count(), [this, index] {
    const QSignalBlocker quiet(this);
    if (index < 0) {
      setCurrentRow(-1);
      clearSelection();
    } else {
      setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  });
}

void ListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  fitWholeLines();
}

void ListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitWholeLines();
}

void ListBox::fitWholeLines() {
  // Every line is as high as the first (uniform sizes); an empty list has
  // no line to cut.
  const int line = count() > 0 ? sizeHintForRow(0) : 0;
  // With 100 pixels and lines of 16, 100 % 16 leaves a strip of 4. contentsRect() does not count
  // the viewport margins, so the strip set here does not alter the next measurement.
  const int strip = line > 0 ? contentsRect().height() % line : 0;
  // New margins resize the viewport, which comes back through resizeEvent(); the comparison ends
  // that round.
  if (viewportMargins().bottom() != strip) setViewportMargins(0, 0, 0, strip);
}

void onSelect(ListBox* list, std::function<void()> handler) {
  list->pick_.setHandler(std::move(handler));
}

}  // namespace kelvo::forms
