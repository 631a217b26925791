#include "platform/forms/list_box.h"

#include <QSignalBlocker>
#include <QString>

#include "platform/com/error.h"
#include "platform/forms/guard.h"

namespace forms {

ListBox::ListBox(QWidget* parent, const char* name) : QListWidget(parent) {
  setObjectName(QString::fromUtf8(name));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::currentRowChanged, this, &ListBox::pickedByUser);
}

void ListBox::addItem(const std::string& text) {
  const QSignalBlocker quiet(this);
  QListWidget::addItem(QString::fromStdString(text));
}

void ListBox::clearItems() {
  const QSignalBlocker quiet(this);
  clear();
  last_ = -1;
}

std::string ListBox::itemText(int index) const {
  if (index < 0 || index >= count()) throw com::Error::invalidPropertyValue();
  return item(index)->text().toStdString();
}

void ListBox::setListIndex(int index) {
  if (index < -1 || index >= count()) throw com::Error::invalidPropertyValue();
  {
    const QSignalBlocker quiet(this);
    if (index < 0) {
      setCurrentRow(-1);
      clearSelection();
    } else {
      setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  }
  if (index == last_) return;
  last_ = index;
  if (onSelect_) onSelect_();
}

void ListBox::onSelect(std::function<void()> handler) {
  onSelect_ = std::move(handler);
}

void ListBox::pickedByUser(int row) {
  if (row == last_) return;
  last_ = row;
  if (onSelect_) guard(onSelect_);
}

}  // namespace forms
