/*
 * Holds a row's caption, key and sub-items as plain data that a list view mirrors. A setter
 * changes the strings first, then changed() has the view copy them into its widget item. Once the
 * view has cleared view_, the setters still work on the data alone and index() gives 0. Rows and
 * sub-items count from 1.
 */
#include <algorithm>
#include <utility>

#include "platform/com/error.h"
#include "platform/forms/list_view.h"
#include "platform/forms/list_view_parts.h"

namespace kelvo::forms {

ListItem::ListItem(ListView* view, std::string text, std::string key)
    : view_(view), text_(std::move(text)), key_(std::move(key)) {}

ListView* ListItem::view() const noexcept {
  return view_;
}

void ListItem::setText(const std::string& text) {
  text_ = text;
  changed();
}

int ListItem::index() const {
  if (!view_) return 0;
  const auto& rows = view_->rows_;
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [this](const com::Ptr<ListItem>& r) { return r.get() == this; });
  return it == rows.end() ? 0 : static_cast<int>(it - rows.begin()) + 1;
}

std::string ListItem::subItem(int i) const {
  if (i < 1) throw com::Error::invalidPropertyValue();
  // Reading past the last sub-item gives an empty text, whereas subItemKey() throws there.
  return i <= subItemCount() ? subItems_[i - 1].text : std::string();
}

void ListItem::setSubItem(int i, const std::string& text) {
  if (i < 1) throw com::Error::invalidPropertyValue();
  // Setting sub-item 4 of a row that has 2 first adds an empty third and fourth.
  if (i > subItemCount()) subItems_.resize(i);
  subItems_[i - 1].text = text;
  changed();
}

int ListItem::insertSubItem(int position, const std::string& text, const std::string& key) {
  if (position < 0 || position > subItemCount() + 1) throw com::Error::invalidPropertyValue();
  // Position 0 appends: with 3 sub-items, at becomes 4 and begin() + 3 is the end.
  const int at = position == 0 ? subItemCount() + 1 : position;
  subItems_.insert(subItems_.begin() + (at - 1), SubItem{text, key});
  changed();
  return at;
}

std::string ListItem::subItemKey(int i) const {
  if (i < 1 || i > subItemCount()) {
    throw com::Error::subscriptOutOfRange();
  }
  return subItems_[i - 1].key;
}

void ListItem::clearSubItems() {
  subItems_.clear();
  changed();
}

void ListItem::changed() {
  if (view_) view_->rowChanged(*this);
}

const com::DispatchTable<ListItem>& ListItem::table() {
  using T = ListItem;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.property("Text", &T::text, &T::setText);
    d.get("Key", &T::key);
    d.get("Index", &T::index);
    d.property("SubItems", &T::subItem, &T::setSubItem);
    d.get("ListSubItems",
          [](T& r) { return com::make<ListSubItemsObject>(com::Ptr<ListItem>(&r)); });
    return d;
  }();
  return t;
}

}  // namespace kelvo::forms
