#pragma once

// The list view: report view with a header, columns with caption and width
// (twips, a double), rows with a caption and sub-items, the current item,
// and four notifications. The list view, its rows and their sub-items are
// also dispatch objects, so that a host's command manager can set up columns
// and fill rows through them by name.
//
// By name, the list view answers: ColumnHeaders (Add(index, key, text,
// width, alignment, icon), Count, Item(i)), ListItems (Add(index, key, text,
// icon, smallIcon) giving a row, Count, Item(i)), SelectedItem (the current
// row), view, fullrowselect, listindex, font, titlefont, titleheight,
// playsounds. A row answers Text, Index, SubItems(i) (get and put) and
// ListSubItems. The exact members are in list_view.cpp's tables.

#include <cstdint>
#include <functional>
#include <string>

#include <QWidget>

#include "platform/com/dispatch.h"

namespace forms {

class ListViewWidget;

struct IListView : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = "{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F01}"_guid;
};

struct IListItem : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = "{6B1D3F6C-3C57-4C4D-9C86-2B3D6E1A7F02}"_guid;
};

}  // namespace forms
