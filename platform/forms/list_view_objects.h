#pragma once

// The dispatch face of the list view: the list view itself, its column
// headers, its rows and their sub-items are objects of the component model
// that answer by name. Positions count from 1; an optional argument may be
// left out or passed as not supplied. Item is each collection's default
// member (com::dispidValue).
//
//   list view     ColumnHeaders, ListItems (get: the collections below)
//                 SelectedItem (get: the current row, or an empty object
//                   reference; put by reference: a row of this list view,
//                   or an empty reference to clear)
//                 view, fullrowselect, listindex, titleheight, playsounds,
//                 font, titlefont (get and put; a font as its family name)
//   ColumnHeaders Add([index], [key], [text], [width], [alignment], [icon])
//                   -> column header; Count; Item(index or key); Clear()
//   column header Text, Width (twips, a double): get and put; Index, Key: get
//   ListItems     Add([index], [key], [text], [icon], [smallIcon]) -> row;
//                 Count; Item(index or key); Clear()
//   row           Text (get and put), Key, Index (get),
//                 SubItems(i) (get; put with the arguments (i, text)),
//                 ListSubItems (get: the collection below)
//   ListSubItems  Add([index], [key], [text], [reportIcon], [toolTipText])
//                   -> sub-item; Count; Item(index or key); Clear()
//   sub-item      Text (get and put), Key, Index (get)
//
// The list view's objects fail with the object-not-set error once its
// widget is destroyed; a row keeps its texts after that.

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

#include "platform/com/dispatch.h"
#include "platform/com/export.h"

namespace kelvo::forms {

struct IListView : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F01}");
};
struct IListItem : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F02}");
};
struct IListSubItem : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F03}");
};
struct IColumnHeader : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F04}");
};
struct IColumnHeaders : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F05}");
};
struct IListItems : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F06}");
};
struct IListSubItems : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = com::Guid::parse("{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F07}");
};

class ListView;

// A row: its caption and sub-items live here, and its list view shows them.
class KELVO_FORMS_API ListItem : public com::DispatchObject<ListItem, IListItem> {
 public:
  ListItem(ListView* view, std::string text, std::string key);

  const std::string& text() const noexcept { return text_; }
  void setText(const std::string& text);
  const std::string& key() const noexcept { return key_; }
  // Position in its list view from 1; 0 once the row was removed or its
  // list view is gone.
  int index() const;
  // The list view that shows the row; null once removed or gone.
  ListView* view() const noexcept;

  // Sub-items count from 1 (sub-item 1 is the second column). A row keeps
  // sub-items beyond its list view's columns; they show once their column
  // exists. Reading past the last one answers an empty text; below 1 fails
  // with the invalid-property-value error.
  int subItemCount() const noexcept { return static_cast<int>(subItems_.size()); }
  std::string subItem(int i) const;
  // Writing past the last one adds empty sub-items up to i.
  void setSubItem(int i, const std::string& text);
  // Inserts a sub-item at position (1-based; 0 appends) and answers its position.
  int insertSubItem(int position, const std::string& text, const std::string& key);
  std::string subItemKey(int i) const;
  void clearSubItems();

  static const com::DispatchTable<ListItem>& table();

 private:
  friend class ListView;
  struct SubItem {
    std::string text;
    std::string key;
  };
  void changed();

  QPointer<ListView> view_;
  std::string text_;
  std::string key_;
  std::vector<SubItem> subItems_;
};

// The face of the list view widget itself.
class KELVO_FORMS_API ListViewObject : public com::DispatchObject<ListViewObject, IListView> {
 public:
  explicit ListViewObject(ListView* view);
  // The widget; fails with the object-not-set error once it is destroyed.
  ListView& view() const;
  static const com::DispatchTable<ListViewObject>& table();

 private:
  QPointer<ListView> view_;
};

}  // namespace kelvo::forms
