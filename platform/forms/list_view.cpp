/*
 * Keeps rows and columns as plain data in rows_ and columns_ and fills the tree widget from them.
 * The order of rows_ must match that of the top-level items, since a position in one finds its
 * partner in the other. An edit passes through edit(), which asks the query handler and fills
 * editing_, then commitData(), which stores the text in the row, then closeEditor(), which tells
 * the end handler. Handlers run under guard(), so that a failure does not reach Qt's event code.
 * Rows and columns count from 1, but listIndex() from 0.
 */
#include "platform/forms/list_view.h"

#include <algorithm>
#include <utility>

#include <QHeaderView>
#include <QMouseEvent>
#include <QStringList>

#include "platform/com/error.h"
#include "platform/forms/geometry.h"
#include "platform/forms/guard.h"

namespace kelvo::forms {

namespace {

std::int32_t buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

ListView::ListView(QWidget* parent, const char* name)
    : QTreeWidget(parent), face_(com::make<ListViewObject>(this)) {
  setObjectName(QString::fromUtf8(name));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // edit() tests its trigger against these; other clicks and keys do not reach the query handler.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  showColumns();
}

ListView::~ListView() {
  // The rows outlive their list view as plain data.
  for (const com::Ptr<ListItem>& r : rows_) r->view_ = nullptr;
}

void ListView::setView(std::int32_t view) {
  if (view < 0 || view > 3) throw com::Error::invalidPropertyValue();
  view_ = view;
  header()->setVisible(view == 3);
}

void ListView::setFullRowSelect(bool on) {
  fullRowSelect_ = on;
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setAllColumnsShowFocus(on);
}

std::int32_t ListView::listIndex() const {
  QTreeWidgetItem* current = currentItem();
  return current ? indexOfTopLevelItem(current) : -1;
}

void ListView::setListIndex(std::int32_t index) {
  if (index < -1 || index >= rows()) throw com::Error::invalidPropertyValue();
  if (index < 0) {
    // Qt keeps the current item and the selection apart, so both are cleared.
    setCurrentItem(nullptr);
    clearSelection();
  } else {
    setCurrentItem(topLevelItem(index));
  }
}

QFont ListView::titleFont() const {
  return header()->font();
}

void ListView::setTitleFont(const QFont& f) {
  header()->setFont(f);
}

void ListView::setTitleHeight(double twips) {
  if (twips < 0) throw com::Error::invalidPropertyValue();
  titleHeight_ = twips;
  if (twips == 0) {
    // setFixedHeight() sets both limits, so both are reset to let the header choose its own height
    // again.
    header()->setMinimumHeight(0);
    header()->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    header()->setFixedHeight(twipsY(twips));
  }
}

int ListView::addColumn(const std::string& caption, double widthTwips, int position,
                        const std::string& key) {
  if (position < 0 || position > columns() + 1 || widthTwips < 0) {
    throw com::Error::invalidPropertyValue();
  }
  // With 3 columns, position 0 gives 4 and appends, while position 2 pushes the old second column
  // to third place.
  const int at = position == 0 ? columns() + 1 : position;
  columns_.insert(columns_.begin() + (at - 1), Column{caption, key, widthTwips});
  showColumns();
  return at;
}

const ListView::Column& ListView::column(int i) const {
  if (i < 1 || i > columns()) throw com::Error::subscriptOutOfRange();
  return columns_[i - 1];
}

std::string ListView::columnCaption(int i) const {
  return column(i).text;
}

void ListView::setColumnCaption(int i, const std::string& caption) {
  // Called for its range check alone, ahead of the unchecked columns_[i - 1].
  column(i);
  columns_[i - 1].text = caption;
  showColumns();
}

double ListView::columnWidthTwips(int i) const {
  return column(i).widthTwips;
}

void ListView::setColumnWidthTwips(int i, double widthTwips) {
  column(i);
  if (widthTwips < 0) throw com::Error::invalidPropertyValue();
  columns_[i - 1].widthTwips = widthTwips;
  showColumns();
}

std::string ListView::columnKey(int i) const {
  return column(i).key;
}

void ListView::clearColumns() {
  columns_.clear();
  showColumns();
}

// Refills the whole header, since an inserted column shifts the captions and widths of those after
// it.
void ListView::showColumns() {
  // A tree widget has at least one column; with none added it stays untitled.
  QStringList captions;
  for (const Column& c : columns_) captions << QString::fromStdString(c.text);
  if (captions.isEmpty()) captions << QString();
  setHeaderLabels(captions);
  // setHeaderLabels() adds missing columns but does not remove surplus ones; this does, after
  // clearColumns() for instance.
  setColumnCount(static_cast<int>(captions.size()));
  for (int i = 0; i < columns(); ++i) {
    QTreeWidget::setColumnWidth(i, twipsX(columns_[i].widthTwips));
  }
}

com::Ptr<ListItem> ListView::addRow(const std::string& caption, int position,
                                    const std::string& key) {
  if (position < 0 || position > rows() + 1) throw com::Error::invalidPropertyValue();
  // Many rows may have an empty key; another key must be unique. The checks come before the first
  // change, so a refused row leaves the list as it was.
  if (!key.empty() &&
      std::any_of(rows_.begin(), rows_.end(), [&key](const auto& r) { return r->key() == key; })) {
    throw com::Error(com::codes::invalidCall, "Key is not unique in collection");
  }
  const int at = position == 0 ? rows() + 1 : position;
  com::Ptr<ListItem> row = com::make<ListItem>(this, caption, key);
  // The row enters rows_ before its item enters the widget, so that code called back by the
  // insertion finds it through rowOf().
  rows_.insert(rows_.begin() + (at - 1), row);
  auto* item = new QTreeWidgetItem();
  // Tree items are not editable by default; without that flag Qt would open no editor.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
  item->setText(0, QString::fromStdString(caption));
  insertTopLevelItem(at - 1, item);
  // The first row of a list view without a current row becomes current.
  if (!currentItem()) setCurrentItem(item);
  return row;
}

com::Ptr<ListItem> ListView::row(int i) const {
  if (i < 1 || i > rows()) throw com::Error::subscriptOutOfRange();
  return rows_[i - 1];
}

void ListView::clearRows() {
  // Forgotten first, so that an editor still closing afterwards reports nothing about a row that
  // is gone.
  editing_ = Editing{};
  for (const com::Ptr<ListItem>& r : rows_) r->view_ = nullptr;
  rows_.clear();
  clear();
}

com::Ptr<ListItem> ListView::selectedItem() const {
  return rowOf(currentItem());
}

void ListView::setSelectedItem(const com::Ptr<ListItem>& row) {
  if (!row) return setListIndex(-1);
  // A row of another list view, or one cleared since, has no item here.
  QTreeWidgetItem* item = widgetItem(row);
  if (!item) throw com::Error::invalidPropertyValue();
  setCurrentItem(item);
}

// Column 0 is the caption, 1 and up are the sub-items. The call goes through the edit() override,
// so the query handler can still refuse it, which gives false.
bool ListView::startEdit(const com::Ptr<ListItem>& row, int column) {
  QTreeWidgetItem* item = widgetItem(row);
  if (!item || column < 0 || column >= columnCount()) throw com::Error::invalidPropertyValue();
  setCurrentItem(item, column);
  return edit(indexFromItem(item, column), QAbstractItemView::AllEditTriggers, nullptr);
}

QTreeWidgetItem* ListView::widgetItem(const com::Ptr<ListItem>& row) const {
  const auto it = std::find(rows_.begin(), rows_.end(), row);
  return it == rows_.end() ? nullptr : topLevelItem(static_cast<int>(it - rows_.begin()));
}

com::Ptr<ListItem> ListView::rowOf(const QTreeWidgetItem* item) const {
  const int i = item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
  return i < 0 ? com::Ptr<ListItem>() : rows_[i];
}

void ListView::rowChanged(const ListItem& row) {
  const auto it =
      std::find_if(rows_.begin(), rows_.end(), [&row](const auto& r) { return r.get() == &row; });
  if (it == rows_.end()) return;
  QTreeWidgetItem* item = topLevelItem(static_cast<int>(it - rows_.begin()));
  item->setText(0, QString::fromStdString(row.text()));
  const int subItems = row.subItemCount();
  for (int i = 1; i <= subItems; ++i) item->setText(i, QString::fromStdString(row.subItem(i)));
  // Blanks the texts of sub-items that are gone: when a row shrinks from 3 sub-items to 1, columns
  // 2 and 3 are emptied.
  for (int c = subItems + 1; c < item->columnCount(); ++c) item->setText(c, QString());
}

bool ListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Qt calls edit() for many events that open no editor. Only a call that could open one, with no
  // other edit under way, goes on to the query; the rest pass straight to Qt.
  const bool wouldStart = index.isValid() && !editing_.active && state() != EditingState &&
                          (trigger == AllEditTriggers || (editTriggers() & trigger));
  if (!wouldStart) return QTreeWidget::edit(index, trigger, event);

  // The flag query decides whether the edit may start; it starts at "no".
  const std::string text = index.data(Qt::DisplayRole).toString().toStdString();
  const std::int32_t column = index.column();
  std::int16_t allow = 0;
  // Runs a copy, so that a handler which replaces itself through onEditQuery() does not destroy
  // the function being run. One that fails before setting allow leaves the edit refused.
  if (const auto query = onEditQuery_) guard([&] { query(text, column, allow); });
  if (allow == 0) return false;

  // Recorded before the editor opens, because commitData() and closeEditor() ignore an edit that
  // is not active; taken back below when Qt opens none. The persistent index follows its row if
  // others are inserted above it.
  editing_ = Editing{true, QPersistentModelIndex(index), column, text, false, {}};
  if (QTreeWidget::edit(index, trigger, event)) return true;
  editing_ = Editing{};
  return false;
}

void ListView::commitData(QWidget* editor) {
  // Qt writes the editor's text to the item first; it is read back from there below.
  QTreeWidget::commitData(editor);
  if (!editing_.active || !editing_.index.isValid()) return;
  // The edited text goes into the row, whose texts the widget shows.
  const std::string text = editing_.index.data(Qt::DisplayRole).toString().toStdString();
  // The fields are written directly, not through setText(), since the widget already shows the new
  // text.
  ListItem& row = *rows_[editing_.index.row()];
  if (editing_.column == 0) {
    row.text_ = text;
  } else {
    // An edit in column 3 of a row with 1 sub-item grows it to 3, leaving the second empty.
    if (editing_.column > row.subItemCount()) row.subItems_.resize(editing_.column);
    row.subItems_[editing_.column - 1].text = text;
  }
  editing_.committed = true;
  editing_.newText = text;
}

void ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Taken out before Qt closes the editor: a hint to go on to the next item can start a new edit
  // inside that call, whose record must not be wiped or mistaken for this one.
  const Editing ended = std::exchange(editing_, Editing{});
  QTreeWidget::closeEditor(editor, hint);
  if (!ended.active) return;
  // An edit ended without a commit reports an empty new text beside the old one.
  const std::string newText = ended.committed ? ended.newText : std::string();
  const auto notify = ended.column == 0 ? onCaptionEditEnd_ : onSubItemEditEnd_;
  if (notify) guard([&] { notify(ended.oldText, newText); });
}

void ListView::mousePressEvent(QMouseEvent* event) {
  pressed_ = QPersistentModelIndex(indexAt(event->position().toPoint()));
  pressedButton_ = event->button();
  QTreeWidget::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // Each press serves one release, so a release without a press of its own is no click.
  const QPersistentModelIndex pressed = std::exchange(pressed_, QPersistentModelIndex());
  const Qt::MouseButton button = std::exchange(pressedButton_, Qt::NoButton);
  QTreeWidget::mouseReleaseEvent(event);
  // Press and release must share row and button, but not column: pressed in column 0 and released
  // in column 2 of one row, the click reports 2.
  if (!pressed.isValid() || !at.isValid() || at.row() != pressed.row() ||
      button != event->button()) {
    return;
  }
  const com::Ptr<ListItem> row = rowOf(itemFromIndex(at));
  const std::int32_t column = at.column();
  if (const auto notify = onItemClick_) guard([&] { notify(row, column, buttonCode(button)); });
}

// Replaces the earlier handler; an empty one ends the notices, as closeEditor() tests it before
// calling.
void onCaptionEditEnd(ListView* view, TextEditEnd handler) {
  view->onCaptionEditEnd_ = std::move(handler);
}

void onSubItemEditEnd(ListView* view, TextEditEnd handler) {
  view->onSubItemEditEnd_ = std::move(handler);
}

void onItemClick(ListView* view, ItemClick handler) {
  view->onItemClick_ = std::move(handler);
}

// Without a handler no edit starts, neither the user's nor one by startEdit(), since allow then
// stays 0.
void onEditQuery(ListView* view, EditQuery handler) {
  view->onEditQuery_ = std::move(handler);
}

}  // namespace kelvo::forms
