#pragma once

#include <functional>
#include <string>

#include <QComboBox>

#include "platform/com/export.h"

namespace forms {

// A pick-only drop-down list with the rules of ListBox: positions from 0, -1
// for nothing picked (also after the first entry is added), a selection
// handler on every change of the pick, by the user (through the handler
// guard) or by setListIndex (directly, failing to its caller), and none
// when the same entry is picked again.
class KELVO_FORMS_API DropDownList : public QComboBox {
  Q_OBJECT
 public:
  DropDownList(QWidget* parent, const char* name);
  void addItem(const std::string& text);
  void clearItems();
  int count() const { return QComboBox::count(); }
  // Outside the entries fails with the invalid-property-value error.
  std::string itemText(int index) const;
  // The text of the picked entry; empty when nothing is picked.
  std::string text() const;
  int listIndex() const { return last_; }
  // -1 clears the pick; outside -1..count()-1 fails with the
  // invalid-property-value error and changes nothing.
  void setListIndex(int index);
  void onSelect(std::function<void()> handler);

 private:
  void pickedByUser(int index);

  std::function<void()> onSelect_;
  int last_ = -1;
};

}  // namespace forms
