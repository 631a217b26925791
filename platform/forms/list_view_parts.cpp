#include "platform/forms/list_view_parts.h"

#include "platform/com/error.h"
#include "platform/forms/list_view.h"

namespace forms {

using com::Args;
using com::Variant;

namespace {

Variant i4(int v) {
  return Variant(static_cast<std::int32_t>(v));
}

// Item(index or key) of a collection with `count` entries whose keys `keyAt` answers.
template <class KeyAt>
int positionOf(const Variant& indexOrKey, int count, KeyAt keyAt) {
  if (indexOrKey.deref().kind() == Variant::Kind::Str) {
    const std::string& key = indexOrKey.rawText();
    for (int i = 1; i <= count; ++i) {
      if (!key.empty() && keyAt(i) == key) return i;
    }
    throw com::Error::subscriptOutOfRange();
  }
  const std::int32_t i = indexOrKey.toI4();
  if (i < 1 || i > count) throw com::Error::subscriptOutOfRange();
  return i;
}

}  // namespace

int optionalPosition(const Args& args, std::size_t i) {
  return args.optional(i, Variant(std::int32_t{0})).toI4();
}

std::string optionalText(const Args& args, std::size_t i) {
  return args.optional(i, Variant(std::string())).toText();
}

void listViewGone() {
  throw com::Error(com::codes::objectNotSet, "The list view no longer exists");
}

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

const com::DispatchTable<ListViewObject>& ListViewObject::table() {
  static const com::DispatchTable<ListViewObject> t = [] {
    com::DispatchTable<ListViewObject> d;
    d.get("ColumnHeaders", [](ListViewObject& o, Args& a) {
      a.expect(0);
      return Variant(com::make<ColumnHeadersObject>(&o.view()));
    });
    d.get("ListItems", [](ListViewObject& o, Args& a) {
      a.expect(0);
      return Variant(com::make<ListItemsObject>(&o.view()));
    });
    d.get("SelectedItem", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().selectedItem());
     }).putRef("SelectedItem", [](ListViewObject& o, Args& a) {
      a.expect(1);
      const com::Ptr<com::Unknown> object = a[0].toObject();
      if (!object) return o.view().setSelectedItem({});
      ListView& v = o.view();
      for (int i = 1; i <= v.rows(); ++i) {
        if (com::identity(v.row(i)) == com::identity(object)) return v.setSelectedItem(v.row(i));
      }
      throw com::Error::invalidPropertyValue();
    });
    d.get("view", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().view());
     }).put("view", [](ListViewObject& o, Args& a) {
      a.expect(1);
      o.view().setView(a[0].toI4());
    });
    d.get("fullrowselect", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().fullRowSelect());
     }).put("fullrowselect", [](ListViewObject& o, Args& a) {
      a.expect(1);
      o.view().setFullRowSelect(a[0].toBool());
    });
    d.get("listindex", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().listIndex());
     }).put("listindex", [](ListViewObject& o, Args& a) {
      a.expect(1);
      o.view().setListIndex(a[0].toI4());
    });
    d.get("titleheight", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().titleHeight());
     }).put("titleheight", [](ListViewObject& o, Args& a) {
      a.expect(1);
      o.view().setTitleHeight(a[0].toR8());
    });
    d.get("playsounds", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().playSounds());
     }).put("playsounds", [](ListViewObject& o, Args& a) {
      a.expect(1);
      o.view().setPlaySounds(a[0].toBool());
    });
    d.get("font", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().rowFont().family().toStdString());
     }).put("font", [](ListViewObject& o, Args& a) {
      a.expect(1);
      QFont f = o.view().rowFont();
      f.setFamily(QString::fromStdString(a[0].toText()));
      o.view().setRowFont(f);
    });
    d.get("titlefont", [](ListViewObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().titleFont().family().toStdString());
     }).put("titlefont", [](ListViewObject& o, Args& a) {
      a.expect(1);
      QFont f = o.view().titleFont();
      f.setFamily(QString::fromStdString(a[0].toText()));
      o.view().setTitleFont(f);
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<ColumnHeadersObject>& ColumnHeadersObject::table() {
  static const com::DispatchTable<ColumnHeadersObject> t = [] {
    com::DispatchTable<ColumnHeadersObject> d;
    d.method("Add", [](ColumnHeadersObject& o, Args& a) {
      a.expect(0, 6);
      ListView& v = o.view();
      const double width = a.optional(3, Variant(ListView::defaultColumnWidth)).toR8();
      const int at =
          v.addColumn(optionalText(a, 2), width, optionalPosition(a, 0), optionalText(a, 1));
      return Variant(com::make<ColumnHeaderObject>(&v, at));
    });
    d.get("Count", [](ColumnHeadersObject& o, Args& a) {
      a.expect(0);
      return i4(o.view().columns());
    });
    d.get(
        "Item",
        [](ColumnHeadersObject& o, Args& a) {
          a.expect(1);
          ListView& v = o.view();
          const int at = positionOf(a[0], v.columns(), [&v](int i) { return v.columnKey(i); });
          return Variant(com::make<ColumnHeaderObject>(&v, at));
        },
        com::dispidValue);
    d.method("Clear", [](ColumnHeadersObject& o, Args& a) {
      a.expect(0);
      o.view().clearColumns();
      return Variant();
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<ColumnHeaderObject>& ColumnHeaderObject::table() {
  static const com::DispatchTable<ColumnHeaderObject> t = [] {
    com::DispatchTable<ColumnHeaderObject> d;
    d.get("Text", [](ColumnHeaderObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().columnCaption(o.position()));
     }).put("Text", [](ColumnHeaderObject& o, Args& a) {
      a.expect(1);
      o.view().setColumnCaption(o.position(), a[0].toText());
    });
    d.get("Width", [](ColumnHeaderObject& o, Args& a) {
       a.expect(0);
       return Variant(o.view().columnWidthTwips(o.position()));
     }).put("Width", [](ColumnHeaderObject& o, Args& a) {
      a.expect(1);
      o.view().setColumnWidthTwips(o.position(), a[0].toR8());
    });
    d.get("Index", [](ColumnHeaderObject& o, Args& a) {
      a.expect(0);
      o.view().columnKey(o.position());  // fails when the column is gone
      return i4(o.position());
    });
    d.get("Key", [](ColumnHeaderObject& o, Args& a) {
      a.expect(0);
      return Variant(o.view().columnKey(o.position()));
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<ListItemsObject>& ListItemsObject::table() {
  static const com::DispatchTable<ListItemsObject> t = [] {
    com::DispatchTable<ListItemsObject> d;
    d.method("Add", [](ListItemsObject& o, Args& a) {
      a.expect(0, 5);
      return Variant(
          o.view().addRow(optionalText(a, 2), optionalPosition(a, 0), optionalText(a, 1)));
    });
    d.get("Count", [](ListItemsObject& o, Args& a) {
      a.expect(0);
      return i4(o.view().rows());
    });
    d.get(
        "Item",
        [](ListItemsObject& o, Args& a) {
          a.expect(1);
          ListView& v = o.view();
          const int at = positionOf(a[0], v.rows(), [&v](int i) { return v.row(i)->key(); });
          return Variant(v.row(at));
        },
        com::dispidValue);
    d.method("Clear", [](ListItemsObject& o, Args& a) {
      a.expect(0);
      o.view().clearRows();
      return Variant();
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<ListSubItemsObject>& ListSubItemsObject::table() {
  static const com::DispatchTable<ListSubItemsObject> t = [] {
    com::DispatchTable<ListSubItemsObject> d;
    d.method("Add", [](ListSubItemsObject& o, Args& a) {
      a.expect(0, 5);
      const int at =
          o.row()->insertSubItem(optionalPosition(a, 0), optionalText(a, 2), optionalText(a, 1));
      return Variant(com::make<ListSubItemObject>(o.row(), at));
    });
    d.get("Count", [](ListSubItemsObject& o, Args& a) {
      a.expect(0);
      return i4(o.row()->subItemCount());
    });
    d.get(
        "Item",
        [](ListSubItemsObject& o, Args& a) {
          a.expect(1);
          ListItem& r = *o.row();
          const int at =
              positionOf(a[0], r.subItemCount(), [&r](int i) { return r.subItemKey(i); });
          return Variant(com::make<ListSubItemObject>(o.row(), at));
        },
        com::dispidValue);
    d.method("Clear", [](ListSubItemsObject& o, Args& a) {
      a.expect(0);
      o.row()->clearSubItems();
      return Variant();
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<ListSubItemObject>& ListSubItemObject::table() {
  static const com::DispatchTable<ListSubItemObject> t = [] {
    com::DispatchTable<ListSubItemObject> d;
    d.get("Text", [](ListSubItemObject& o, Args& a) {
       a.expect(0);
       return Variant(o.row().subItem(o.position()));
     }).put("Text", [](ListSubItemObject& o, Args& a) {
      a.expect(1);
      o.row().setSubItem(o.position(), a[0].toText());
    });
    d.get("Key", [](ListSubItemObject& o, Args& a) {
      a.expect(0);
      return Variant(o.row().subItemKey(o.position()));
    });
    d.get("Index", [](ListSubItemObject& o, Args& a) {
      a.expect(0);
      return i4(o.position());
    });
    return d;
  }();
  return t;
}

}  // namespace forms
