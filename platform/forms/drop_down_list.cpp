#include "platform/forms/drop_down_list.h"

#include <QSignalBlocker>
#include <QString>

#include "platform/com/error.h"

namespace kelvo::forms {

DropDownList::DropDownList(QWidget* parent, const char* name) : QComboBox(parent) {
  setObjectName(QString::fromUtf8(name));
  setEditable(false);
  setMaxVisibleItems(8);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { pick_.byUser(index); });
}

void DropDownList::addItem(const std::string& text) {
  // Must last until the index is put back: with no pick, the first entry moves Qt's index from -1
  // to 0, and unblocked that would count as a user's pick.
  const QSignalBlocker quiet(this);
  QComboBox::addItem(QString::fromStdString(text));
  // QComboBox picks the first entry of an empty list by itself; the list
  // keeps its pick as it was.
  if (currentIndex() != pick_.index()) setCurrentIndex(pick_.index());
}

void DropDownList::clearItems() {
  const QSignalBlocker quiet(this);
  clear();
  pick_.moved(-1);
}

std::string DropDownList::itemText(int index) const {
  // QComboBox would return an empty text here, indistinguishable from an empty entry.
  if (index < 0 || index >= count()) throw com::Error::invalidPropertyValue();
  return QComboBox::itemText(index).toStdString();
}

std::string DropDownList::text() const {
  const int picked = pick_.index();
  return picked < 0 ? std::string() : QComboBox::itemText(picked).toStdString();
}

void DropDownList::setListIndex(int index) {
  pick_.byCode(index, count(), [this, index] {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  });
}

void onSelect(DropDownList* list, std::function<void()> handler) {
  list->pick_.setHandler(std::move(handler));
}

}  // namespace kelvo::forms
