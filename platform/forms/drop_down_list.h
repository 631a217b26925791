#pragma once

#include <functional>
#include <string>

#include <QComboBox>

#include "platform/com/export.h"
#include "platform/forms/pick.h"

namespace kelvo::forms {

// A pick-only drop-down list with the pick rule of every list (pick.h);
// nothing is picked after the first entry is added either.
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
  int listIndex() const noexcept { return pick_.index(); }
  // -1 clears the pick; outside -1..count()-1 fails with the
  // invalid-property-value error and changes nothing.
  void setListIndex(int index);

 private:
  friend KELVO_FORMS_API void onSelect(DropDownList* list, std::function<void()> handler);
  Pick pick_;
};

// Runs `handler` on every change of the list's pick.
KELVO_FORMS_API void onSelect(DropDownList* list, std::function<void()> handler);

}  // namespace kelvo::forms
