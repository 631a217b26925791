#pragma once

// The list view: a report view with a header, columns with caption and
// width (twips, a double), rows with a caption and sub-items, the current
// item, the settings a window gives it, and four notifications. The list
// view, its rows and their sub-items are also objects of the component
// model with a dispatch face (list_view_objects.h), so that a host's command
// manager can set up columns and fill rows through them by name.
//
// Counting: positions given to the dispatch face (Index, Item(i), Add's
// index, SubItems(i)) count from 1, as automation collections do; sub-item
// 1 is the text in the second column. `listindex` counts rows from 0, with
// -1 for no current row, as the toolkit's lists do.
//
// The first row added to a list view without a current row becomes its
// current row (SelectedItem), as the classic control does; windows that add
// a row and then read SelectedItem rely on it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QFont>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include "platform/com/export.h"
#include "platform/forms/list_view_objects.h"

namespace kelvo::forms {

using TextEditEnd = std::function<void(const std::string& oldText, const std::string& newText)>;
using ItemClick =
    std::function<void(const com::Ptr<ListItem>& row, std::int32_t column, std::int32_t button)>;
using EditQuery =
    std::function<void(const std::string& text, std::int32_t column, std::int16_t& allow)>;

class KELVO_FORMS_API ListView : public QTreeWidget {
  Q_OBJECT
 public:
  ListView(QWidget* parent, const char* name);
  ~ListView() override;

  // ---- Settings (dispatch names in brackets) ----
  // [view] 0 icons, 1 small icons, 2 list, 3 report. Every view shows rows
  // as lines; report view (3) adds the header. Others fail with the
  // invalid-property-value error.
  std::int32_t view() const noexcept { return view_; }
  void setView(std::int32_t view);
  // [fullrowselect] a click picks and highlights the whole row.
  bool fullRowSelect() const noexcept { return fullRowSelect_; }
  void setFullRowSelect(bool on);
  // [listindex] the current row from 0; -1 clears it. Outside -1..rows-1
  // fails with the invalid-property-value error.
  std::int32_t listIndex() const;
  void setListIndex(std::int32_t index);
  // [font] the rows' font; [titlefont] the header's font.
  QFont rowFont() const { return font(); }
  void setRowFont(const QFont& f) { setFont(f); }
  QFont titleFont() const;
  void setTitleFont(const QFont& f);
  // [titleheight] the header's height in twips.
  double titleHeight() const noexcept { return titleHeight_; }
  void setTitleHeight(double twips);
  // [playsounds] kept for the dispatch face; this list view makes no sound.
  bool playSounds() const noexcept { return playSounds_; }
  void setPlaySounds(bool on) noexcept { playSounds_ = on; }

  // ---- Columns ----
  // The width of a column added without one, in twips.
  static constexpr double defaultColumnWidth = 1440;
  // Adds a column at `position` (1-based; 0 appends) and answers its
  // 1-based position. Fails with the invalid-property-value error when the
  // position is beyond the columns + 1.
  int addColumn(const std::string& caption, double widthTwips, int position = 0,
                const std::string& key = {});
  int columns() const noexcept { return static_cast<int>(columns_.size()); }
  // Column i from 1; outside fails with the subscript-out-of-range error.
  std::string columnCaption(int i) const;
  void setColumnCaption(int i, const std::string& caption);
  double columnWidthTwips(int i) const;
  void setColumnWidthTwips(int i, double widthTwips);
  std::string columnKey(int i) const;
  void clearColumns();

  // ---- Rows ----
  // Adds a row at `position` (1-based; 0 appends) and answers it. A key
  // already used by another row fails with the invalid-call error.
  com::Ptr<ListItem> addRow(const std::string& caption, int position = 0,
                            const std::string& key = {});
  int rows() const noexcept { return static_cast<int>(rows_.size()); }
  // Row i from 1; outside fails with the subscript-out-of-range error.
  com::Ptr<ListItem> row(int i) const;
  void clearRows();
  // [SelectedItem] the current row, empty when there is none.
  com::Ptr<ListItem> selectedItem() const;
  // A row of this list view, or empty to clear; any other row fails with
  // the invalid-property-value error.
  void setSelectedItem(const com::Ptr<ListItem>& row);

  // Starts editing the caption (column 0) or sub-item `column` of `row`, as
  // the user's double click or F2 does: the flag query decides. Answers
  // whether the edit started.
  bool startEdit(const com::Ptr<ListItem>& row, int column);

  // The dispatch face of this list view.
  com::Ptr<IListView> object() const { return face_; }

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class ListItem;
  friend KELVO_FORMS_API void onCaptionEditEnd(ListView*, TextEditEnd);
  friend KELVO_FORMS_API void onSubItemEditEnd(ListView*, TextEditEnd);
  friend KELVO_FORMS_API void onItemClick(ListView*, ItemClick);
  friend KELVO_FORMS_API void onEditQuery(ListView*, EditQuery);
  struct Column {
    std::string text;
    std::string key;
    double widthTwips;
  };
  // The edit in progress, from the flag query's yes to the editor's close.
  struct Editing {
    bool active = false;
    QPersistentModelIndex index;
    int column = 0;
    std::string oldText;
    bool committed = false;
    std::string newText;
  };

  void showColumns();
  const Column& column(int i) const;
  QTreeWidgetItem* widgetItem(const com::Ptr<ListItem>& row) const;
  com::Ptr<ListItem> rowOf(const QTreeWidgetItem* item) const;
  // A row's caption or sub-item changed through its dispatch face.
  void rowChanged(const ListItem& row);

  com::Ptr<ListViewObject> face_;
  std::vector<Column> columns_;
  std::vector<com::Ptr<ListItem>> rows_;
  std::int32_t view_ = 3;
  bool fullRowSelect_ = false;
  double titleHeight_ = 0;
  bool playSounds_ = true;
  Editing editing_;
  QPersistentModelIndex pressed_;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
  TextEditEnd onCaptionEditEnd_;
  TextEditEnd onSubItemEditEnd_;
  ItemClick onItemClick_;
  EditQuery onEditQuery_;
};

// The notifications; each runs through the handler guard.
//
// Text notification A: the caption edit of a row ended. The texts are the
// caption before and after the edit; the row already shows the new one.
// An edit that was cancelled (Escape) ends with an empty second text and
// leaves the caption unchanged.
KELVO_FORMS_API void onCaptionEditEnd(ListView* view, TextEditEnd handler);
// Text notification B: the edit of a sub-item ended; texts as for A.
KELVO_FORMS_API void onSubItemEditEnd(ListView* view, TextEditEnd handler);
// Item notification: a mouse button was pressed and released on a row (the
// row is the current row by then). Passes the row, the column clicked (0 the
// caption, i sub-item i) and the button (1 left, 2 right, 4 middle).
KELVO_FORMS_API void onItemClick(ListView* view, ItemClick handler);
// Flag query: an edit is about to start. Passes the text to be edited, the
// column (0 the caption, i sub-item i) and the yes/no flag, by reference and
// 0 (no) on entry; the edit starts only when it is answered with a non-zero
// value (yes is -1). With no handler, nothing is editable.
KELVO_FORMS_API void onEditQuery(ListView* view, EditQuery handler);

}  // namespace kelvo::forms
