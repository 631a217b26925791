#pragma once

#include <functional>
#include <string>

#include <QListWidget>

#include "platform/com/export.h"
#include "platform/forms/pick.h"

namespace kelvo::forms {

// A list box: one text line per entry, unsorted, single selection, with the
// pick rule of every list (pick.h). It shows whole lines only and, as the
// classic list box, no horizontal scroll bar.
class KELVO_FORMS_API ListBox : public QListWidget {
  Q_OBJECT
 public:
  ListBox(QWidget* parent, const char* name);
  void addItem(const std::string& text);
  void clearItems();
  int count() const { return QListWidget::count(); }
  // Outside the entries fails with the invalid-property-value error.
  std::string itemText(int index) const;
  int listIndex() const noexcept { return pick_.index(); }
  // -1 clears the selection; outside -1..count()-1 fails with the
  // invalid-property-value error and changes nothing.
  void setListIndex(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend KELVO_FORMS_API void onSelect(ListBox* list, std::function<void()> handler);
  // Shows whole lines only: the viewport ends below the last whole line.
  void fitWholeLines();

  Pick pick_;
};

// Runs `handler` on every change of the list's pick.
KELVO_FORMS_API void onSelect(ListBox* list, std::function<void()> handler);

}  // namespace kelvo::forms
