#include "platform/forms/list_view_parts.h"

#include "platform/com/error.h"
#include "platform/forms/list_view.h"

namespace kelvo::forms {

using com::Variant;

namespace {

// Item(index or key) of a collection with `count` entries whose keys `keyAt` answers.
template <class KeyAt>
int positionOf(const Variant& indexOrKey, int count, KeyAt keyAt) {
  // A string is taken as a key even when it looks like a number: "2" searches for the key "2" and
  // never means position 2. Keys are compared exactly and the first match wins. An empty string
  // matches nothing, because entries added without a key store an empty one and would otherwise be
  // found by it.
  if (indexOrKey.deref().kind() == Variant::Kind::Str) {
    const std::string& key = indexOrKey.rawText();
    for (int i = 1; i <= count; ++i) {
      if (!key.empty() && keyAt(i) == key) return i;
    }
    throw com::Error::subscriptOutOfRange();
  }
  // Anything but a string is converted to an integer. With three entries 1 to 3 pass, while 0 and
  // 4 fail; an empty collection refuses every position.
  const std::int32_t i = indexOrKey.toI4();
  if (i < 1 || i > count) throw com::Error::subscriptOutOfRange();
  return i;
}

// A font property reads and writes the font's family.
std::string familyOf(const QFont& font) {
  return font.family().toStdString();
}
// Works on a copy of the current font, so that putting a family name keeps its size, weight and
// style.
QFont withFamily(QFont font, const std::string& family) {
  font.setFamily(QString::fromStdString(family));
  return font;
}

}  // namespace

void listViewGone() {
  throw com::Error(com::codes::objectNotSet, "The list view no longer exists");
}

ListViewObject::ListViewObject(ListView* view) : view_(view) {}

// The QPointer turns null when Qt destroys the widget, which is why the test must come before each
// dereference. listViewGone does not return, so the reference handed out belongs to a live widget.
ListView& ListViewObject::view() const {
  if (!view_) listViewGone();
  return *view_;
}
ListView& ColumnHeaderObject::view() const {
  if (!view_) listViewGone();
  return *view_;
}
ListView& ColumnHeadersObject::view() const {
  if (!view_) listViewGone();
  return *view_;
}
ListView& ListItemsObject::view() const {
  if (!view_) listViewGone();
  return *view_;
}

// Left-out optional arguments: position 0 (append), an empty key or text,
// the default column width; alignment and icons are accepted and not read.
using Position = std::optional<std::int32_t>;
using Text = std::optional<std::string>;
using Unread = std::optional<Variant>;

// The lambda fills the table once, on the first call, and every object of the class then shares
// that constant table. The entries must therefore capture nothing from a particular object and
// reach it through their parameter.
const com::DispatchTable<ListViewObject>& ListViewObject::table() {
  using T = ListViewObject;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    // Each read makes a new collection object. As o.view() runs first, a destroyed widget fails
    // here and not at the first use of the collection.
    d.get("ColumnHeaders", [](T& o) { return com::make<ColumnHeadersObject>(&o.view()); });
    d.get("ListItems", [](T& o) { return com::make<ListItemsObject>(&o.view()); });
    d.get("SelectedItem", [](T& o) { return o.view().selectedItem(); });
    // The caller may hold the row through another interface, whose pointer can differ, so rows are
    // matched by component identity. The row passed on is the list view's own pointer; an object
    // that matches no row changes nothing and fails.
    d.putRef("SelectedItem", [](T& o, const com::Ptr<com::Unknown>& object) {
      if (!object) return o.view().setSelectedItem({});
      ListView& v = o.view();
      for (int i = 1; i <= v.rows(); ++i) {
        if (com::identity(v.row(i)) == com::identity(object)) return v.setSelectedItem(v.row(i));
      }
      throw com::Error::invalidPropertyValue();
    });
    d.property(
        "view", [](T& o) { return o.view().view(); },
        [](T& o, std::int32_t mode) { o.view().setView(mode); });
    d.property(
        "fullrowselect", [](T& o) { return o.view().fullRowSelect(); },
        [](T& o, bool on) { o.view().setFullRowSelect(on); });
    d.property(
        "listindex", [](T& o) { return o.view().listIndex(); },
        [](T& o, std::int32_t index) { o.view().setListIndex(index); });
    d.property(
        "titleheight", [](T& o) { return o.view().titleHeight(); },
        [](T& o, double height) { o.view().setTitleHeight(height); });
    d.property(
        "playsounds", [](T& o) { return o.view().playSounds(); },
        [](T& o, bool on) { o.view().setPlaySounds(on); });
    d.property(
        "font", [](T& o) { return familyOf(o.view().rowFont()); },
        [](T& o, const std::string& family) {
          o.view().setRowFont(withFamily(o.view().rowFont(), family));
        });
    d.property(
        "titlefont", [](T& o) { return familyOf(o.view().titleFont()); },
        [](T& o, const std::string& family) {
          o.view().setTitleFont(withFamily(o.view().titleFont(), family));
        });
    return d;
  }();
  return t;
}

const com::DispatchTable<ColumnHeadersObject>& ColumnHeadersObject::table() {
  using T = ColumnHeadersObject;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.method("Add", [](T& o, Position index, Text key, Text text, std::optional<double> width,
                       Unread, Unread) {
      ListView& v = o.view();
      // The host passes key before text, but addColumn takes the caption first and the key last.
      // The header object is built from the answered position, not from the argument: appending to
      // three columns passes 0 and gets back 4.
      const int at = v.addColumn(text.value_or(""), width.value_or(ListView::defaultColumnWidth),
                                 index.value_or(0), key.value_or(""));
      return com::make<ColumnHeaderObject>(&v, at);
    });
    d.get("Count", [](T& o) { return o.view().columns(); });
    d.get(
        "Item",
        [](T& o, const Variant& indexOrKey) {
          ListView& v = o.view();
          const int at =
              positionOf(indexOrKey, v.columns(), [&v](int i) { return v.columnKey(i); });
          return com::make<ColumnHeaderObject>(&v, at);
        },
        com::dispidValue);
    d.method("Clear", [](T& o) { o.view().clearColumns(); });
    return d;
  }();
  return t;
}

const com::DispatchTable<ColumnHeaderObject>& ColumnHeaderObject::table() {
  using T = ColumnHeaderObject;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.property(
        "Text", [](T& o) { return o.view().columnCaption(o.position()); },
        [](T& o, const std::string& text) { o.view().setColumnCaption(o.position(), text); });
    d.property(
        "Width", [](T& o) { return o.view().columnWidthTwips(o.position()); },
        [](T& o, double twips) { o.view().setColumnWidthTwips(o.position(), twips); });
    d.get("Index", [](T& o) {
      o.view().columnKey(o.position());  // fails when the column is gone
      return o.position();
    });
    d.get("Key", [](T& o) { return o.view().columnKey(o.position()); });
    return d;
  }();
  return t;
}

const com::DispatchTable<ListItemsObject>& ListItemsObject::table() {
  using T = ListItemsObject;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.method("Add", [](T& o, Position index, Text key, Text text, Unread, Unread) {
      return o.view().addRow(text.value_or(""), index.value_or(0), key.value_or(""));
    });
    d.get("Count", [](T& o) { return o.view().rows(); });
    d.get(
        "Item",
        [](T& o, const Variant& indexOrKey) {
          ListView& v = o.view();
          // Answers the row object that the list view itself holds, so repeated calls give the
          // same object, unlike the column headers, which are made anew for each call.
          return v.row(positionOf(indexOrKey, v.rows(), [&v](int i) { return v.row(i)->key(); }));
        },
        com::dispidValue);
    d.method("Clear", [](T& o) { o.view().clearRows(); });
    return d;
  }();
  return t;
}

const com::DispatchTable<ListSubItemsObject>& ListSubItemsObject::table() {
  using T = ListSubItemsObject;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    d.method("Add", [](T& o, Position index, Text key, Text text, Unread, Unread) {
      // The insertion comes first because its result, not the requested index, is the place the
      // new sub-item object must refer to.
      const int at = o.row()->insertSubItem(index.value_or(0), text.value_or(""), key.value_or(""));
      return com::make<ListSubItemObject>(o.row(), at);
    });
    d.get("Count", [](T& o) { return o.row()->subItemCount(); });
    d.get(
        "Item",
        [](T& o, const Variant& indexOrKey) {
          ListItem& r = *o.row();
          const int at =
              positionOf(indexOrKey, r.subItemCount(), [&r](int i) { return r.subItemKey(i); });
          return com::make<ListSubItemObject>(o.row(), at);
        },
        com::dispidValue);
    d.method("Clear", [](T& o) { o.row()->clearSubItems(); });
    return d;
  }();
  return t;
}

const com::DispatchTable<ListSubItemObject>& ListSubItemObject::table() {
  using T = ListSubItemObject;
  static const com::DispatchTable<T> t = [] {
    com::DispatchTable<T> d;
    // The position is looked up in the row at each call. If the sub-items were cleared meanwhile,
    // an object for position 3 reads an empty text, and writing through it creates sub-items 1 and
    // 2 empty before setting the third.
    d.property(
        "Text", [](T& o) { return o.row().subItem(o.position()); },
        [](T& o, const std::string& text) { o.row().setSubItem(o.position(), text); });
    d.get("Key", [](T& o) { return o.row().subItemKey(o.position()); });
    d.get("Index", &T::position);
    return d;
  }();
  return t;
}

}  // namespace kelvo::forms
