#pragma once

#include <functional>
#include <string>

#include <QListWidget>

#include "platform/com/export.h"

namespace forms {

// A list box: one text line per entry, unsorted, single selection. Positions
// count from 0; -1 means nothing is picked. The selection handler runs on
// every change of the selection, by the user (through the handler guard) or
// by setListIndex (directly, failing to its caller), and not when the same
// entry is picked again. Adding or clearing entries picks nothing and runs
// no handler.
class KELVO_FORMS_API ListBox : public QListWidget {
  Q_OBJECT
 public:
  ListBox(QWidget* parent, const char* name);
  void addItem(const std::string& text);
  void clearItems();
  int count() const { return QListWidget::count(); }
  // Outside the entries fails with the invalid-property-value error.
  std::string itemText(int index) const;
  int listIndex() const { return last_; }
  // -1 clears the selection; outside -1..count()-1 fails with the
  // invalid-property-value error and changes nothing.
  void setListIndex(int index);
  void onSelect(std::function<void()> handler);

 private:
  void pickedByUser(int row);

  std::function<void()> onSelect_;
  int last_ = -1;
};

}  // namespace forms
