#include "platform/forms/list_box.h"

#include <QSignalBlocker>
#include <QString>

#include "platform/com/error.h"

namespace forms {

ListBox::ListBox(QWidget* parent, const char* name) : QListWidget(parent) {
  setObjectName(QString::fromUtf8(name));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) { pick_.byUser(row); });
}

void ListBox::addItem(const std::string& text) {
  const QSignalBlocker quiet(this);
  QListWidget::addItem(QString::fromStdString(text));
}

void ListBox::clearItems() {
  const QSignalBlocker quiet(this);
  clear();
  pick_.moved(-1);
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

void onSelect(ListBox* list, std::function<void()> handler) {
  list->pick_.setHandler(std::move(handler));
}

}  // namespace forms
