#pragma once

// Inside the library only: the collections and small objects that the list
// view's dispatch face hands out (list_view_objects.h describes the names).

#include <string>

#include <QPointer>

#include "platform/com/dispatch.h"
#include "platform/forms/list_view.h"
#include "platform/forms/list_view_objects.h"

namespace kelvo::forms {

class ColumnHeaderObject : public com::DispatchObject<ColumnHeaderObject, IColumnHeader> {
 public:
  ColumnHeaderObject(ListView* view, int position) : view_(view), position_(position) {}
  ListView& view() const;
  int position() const noexcept { return position_; }
  static const com::DispatchTable<ColumnHeaderObject>& table();

 private:
  QPointer<ListView> view_;
  int position_;
};

class ColumnHeadersObject : public com::DispatchObject<ColumnHeadersObject, IColumnHeaders> {
 public:
  explicit ColumnHeadersObject(ListView* view) : view_(view) {}
  ListView& view() const;
  static const com::DispatchTable<ColumnHeadersObject>& table();

 private:
  QPointer<ListView> view_;
};

class ListItemsObject : public com::DispatchObject<ListItemsObject, IListItems> {
 public:
  explicit ListItemsObject(ListView* view) : view_(view) {}
  ListView& view() const;
  static const com::DispatchTable<ListItemsObject>& table();

 private:
  QPointer<ListView> view_;
};

class ListSubItemObject : public com::DispatchObject<ListSubItemObject, IListSubItem> {
 public:
  ListSubItemObject(com::Ptr<ListItem> row, int position)
      : row_(std::move(row)), position_(position) {}
  ListItem& row() const { return *row_; }
  int position() const noexcept { return position_; }
  static const com::DispatchTable<ListSubItemObject>& table();

 private:
  // Shares ownership of the row, so row() can dereference it without a check; the constructor must
  // be given a non-null row.
  com::Ptr<ListItem> row_;
  int position_;
};

class ListSubItemsObject : public com::DispatchObject<ListSubItemsObject, IListSubItems> {
 public:
  explicit ListSubItemsObject(com::Ptr<ListItem> row) : row_(std::move(row)) {}
  const com::Ptr<ListItem>& row() const noexcept { return row_; }
  static const com::DispatchTable<ListSubItemsObject>& table();

 private:
  com::Ptr<ListItem> row_;
};

// The list view was destroyed under a face that still refers to it.
[[noreturn]] void listViewGone();

}  // namespace kelvo::forms
