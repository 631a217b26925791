/*
 * Puts a second table model over the call log, showing either all its rows or those whose member
 * matches. The log's signals drive it: without a text they are passed on one for one, with a text
 * they go through leaving and came, which change rows_. Cell contents are not copied, as data maps
 * its row to the log's and asks the log. Stored rows have left_ added, so those that stay need no
 * renumbering when the log's front goes.
 */
#include "host/window/call_log_filter.h"

#include <algorithm>

namespace kelvo::host::window {

CallLogFilter::CallLogFilter(CallLogModel& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log) {
  connect(&log_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            // Matching rows go while the log still has its own. left_ grows only in rowsRemoved,
            // when the log's numbers have shifted, so logRow fits the log before and after.
            if (filtering()) {
              // The log only drops rows from its front.
              leaving(last + 1);
            } else {
              beginRemoveRows({}, first, last);
            }
          });
  connect(&log_, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            if (filtering()) {
              left_ += static_cast<std::size_t>(last - first + 1);
            } else {
              endRemoveRows();
            }
          });
  connect(&log_, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) {
            // While filtering, nothing is announced yet: which rows match can be asked only once
            // the log has them.
            if (!filtering()) beginInsertRows({}, first, last);
          });
  connect(&log_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { came(first, last); });
  connect(&log_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&log_, &QAbstractItemModel::modelReset, this, [this] {
    rows_.clear();
    left_ = 0;
    if (filtering()) collect(0, log_.rowCount() - 1, rows_);
    endResetModel();
  });
}

void CallLogFilter::setText(const QString& text) {
  if (text == text_) return;
  beginResetModel();
  text_ = text;
  // The answers kept per member hold for one text only.
  memberMatches_.clear();
  rows_.clear();
  left_ = 0;
  if (filtering()) collect(0, log_.rowCount() - 1, rows_);
  endResetModel();
}

bool CallLogFilter::matches(int logRow) {
  const int member = log_.memberAt(logRow);
  if (member < 0) return false;
  const auto at = static_cast<std::size_t>(member);
  if (at >= memberMatches_.size()) memberMatches_.resize(at + 1, -1);
  signed char& known = memberMatches_[at];
  if (known < 0) known = log_.memberName(member).contains(text_, Qt::CaseInsensitive) ? 1 : 0;
  return known == 1;
}

void CallLogFilter::collect(int first, int last, std::deque<std::size_t>& into) {
  for (int r = first; r <= last; ++r) {
    // Log row 5 with left_ at 100 is kept as 105; once 3 more rows have left, logRow gives 105 -
    // 103 = 2.
    if (matches(r)) into.push_back(static_cast<std::size_t>(r) + left_);
  }
}

void CallLogFilter::leaving(int count) {
  // rows_ is ascending, as batches are appended in the log's order, so a binary search finds the
  // cut. With left_ 100, count 10 and rows 103, 110 and 120, the bound is 110 and only 103 goes.
  const auto end =
      std::lower_bound(rows_.begin(), rows_.end(), left_ + static_cast<std::size_t>(count));
  const auto gone = static_cast<int>(end - rows_.begin());
  if (gone == 0) return;
  beginRemoveRows({}, 0, gone - 1);
  rows_.erase(rows_.begin(), end);
  endRemoveRows();
}

void CallLogFilter::came(int first, int last) {
  if (!filtering()) {
    endInsertRows();
    return;
  }
  std::deque<std::size_t> batch;
  collect(first, last, batch);
  // beginInsertRows must not be given an empty range, whose last row would lie before its first.
  if (batch.empty()) return;
  const auto before = static_cast<int>(rows_.size());
  beginInsertRows({}, before, before + static_cast<int>(batch.size()) - 1);
  rows_.insert(rows_.end(), batch.begin(), batch.end());
  endInsertRows();
}

int CallLogFilter::logRow(int row) const {
  if (!filtering()) return row;
  return static_cast<int>(rows_[static_cast<std::size_t>(row)] - left_);
}

int CallLogFilter::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return filtering() ? static_cast<int>(rows_.size()) : log_.rowCount();
}

int CallLogFilter::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : CallLogModel::ColumnCount;
}

QVariant CallLogFilter::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return log_.data(log_.index(logRow(index.row()), index.column()), role);
}

QVariant CallLogFilter::headerData(int section, Qt::Orientation orientation, int role) const {
  return log_.headerData(section, orientation, role);
}

}  // namespace kelvo::host::window
