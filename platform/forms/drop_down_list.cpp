#include "platform/forms/drop_down_list.h"

#include <QSignalBlocker>
#include <QString>

#include "platform/com/error.h"
#include "platform/forms/guard.h"

namespace forms {

DropDownList::DropDownList(QWidget* parent, const char* name) : QComboBox(parent) {
  setObjectName(QString::fromUtf8(name));
  setEditable(false);
  setMaxVisibleItems(8);
  connect(this, &QComboBox::currentIndexChanged, this, &DropDownList::pickedByUser);
}

void DropDownList::addItem(const std::string& text) {
  const QSignalBlocker quiet(this);
  QComboBox::addItem(QString::fromStdString(text));
  // QComboBox picks the first entry of an empty list by itself; the list
  // keeps its pick as it was.
  if (currentIndex() != last_) setCurrentIndex(last_);
}

void DropDownList::clearItems() {
  const QSignalBlocker quiet(this);
  clear();
  last_ = -1;
}

std::string DropDownList::itemText(int index) const {
  if (index < 0 || index >= count()) throw com::Error::invalidPropertyValue();
  return QComboBox::itemText(index).toStdString();
}

std::string DropDownList::text() const {
  return last_ < 0 ? std::string() : QComboBox::itemText(last_).toStdString();
}

void DropDownList::setListIndex(int index) {
  if (index < -1 || index >= count()) throw com::Error::invalidPropertyValue();
  {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  }
  if (index == last_) return;
  last_ = index;
  if (onSelect_) onSelect_();
}

void DropDownList::onSelect(std::function<void()> handler) {
  onSelect_ = std::move(handler);
}

void DropDownList::pickedByUser(int index) {
  if (index == last_) return;
  last_ = index;
  if (onSelect_) guard(onSelect_);
}

}  // namespace forms
