#pragma once

// The call log's rows whose member holds a text (case aside), kept up as
// the log changes rather than filtered afresh: a batch coming in is looked
// at alone, rows leaving the log's front leave the filter's front, and
// whether a member holds the text is asked once per member. With no text
// every row of the log is shown as it is.

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <deque>
#include <vector>

#include "host/window/call_log_model.h"

namespace kelvo::host::window {

class CallLogFilter : public QAbstractTableModel {
 public:
  explicit CallLogFilter(CallLogModel& log, QObject* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  bool filtering() const { return !text_.isEmpty(); }
  bool matches(int logRow);
  // The log's rows first..last that hold the text, appended to `into`.
  void collect(int first, int last, std::deque<std::size_t>& into);
  // The log's first `count` rows are leaving: so do those shown of them.
  void leaving(int count);
  void came(int first, int last);
  int logRow(int row) const;

  CallLogModel& log_;
  QString text_;
  // Per member of the log: -1 not asked yet, 0 no, 1 yes.
  std::vector<signed char> memberMatches_;
  // While filtering: the rows shown, as the log's rows plus left_, the
  // rows that have left the log's front since they were collected.
  std::deque<std::size_t> rows_;
  std::size_t left_ = 0;
};

}  // namespace kelvo::host::window
